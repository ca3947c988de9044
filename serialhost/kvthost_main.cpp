// kvthost: reads NMEA sentences from a GPS receiver on a serial port and hands every second
// usable fix to the map program as the one-line position file "gps.gps" in the current folder.
// Usage: kvthost [port], the port being /dev/ttyS0 unless given.
#include <QApplication>
#include <QStringList>

#include "platform/gui/icons.h"
#include "platform/gui/seam_install.h"
#include "platform/gui/signal_close.h"
#include "platform/locale_setup.h"
#include "platform/modal_seam.h"
#include "platform/path_resolver.h"
#include "serialhost/dialer_form.h"
#include "texts/user_texts.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setWindowIcon(platform::gui::LoadSizedIcon(QStringLiteral(":/kvthost/kvthost")));
    platform::UseCLocale();
    platform::SetAppTitle(std::string(texts::kKvthostCaption));
    platform::gui::InstallSeamFromEnvironment();

    const QStringList args = QApplication::arguments();
    QString port = args.size() > 1 ? args[1] : QString("/dev/ttyS0");
    // A bare name ("ttyUSB0") is a device in /dev; a path is resolved like every other path.
    if (port.contains('/'))
        port = QString::fromStdString(platform::ResolvePath(port.toStdString()));

    DialerForm form(port);
    platform::gui::CloseMainWindowOnSignals(&form);
    platform::gui::SetScriptCommandHandler([&form](int id) { form.RunCommand(id); },
                                           [&form](int id) { return form.CommandEnabled(id); });
    form.show();
    return app.exec();
}
