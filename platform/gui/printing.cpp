/*
 * Builds a high-resolution printer for a print choice: a non-empty PDF file name wins, otherwise a
 * non-empty printer name is set, and with neither the printer keeps Qt's default.
 */
#include "platform/gui/printing.h"

#include <QFile>
#include <QPrinter>

#include "platform/paint/windows_text.h"

namespace platform::gui {

using paint::FromWindows1252;

std::unique_ptr<QPrinter> MakePrinter(const PrintChoice& choice) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (!choice.pdfFile.empty()) {
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(QFile::decodeName(choice.pdfFile.c_str()));
    } else if (!choice.printerName.empty()) {
        printer->setPrinterName(FromWindows1252(choice.printerName));
    }
    return printer;
}

}  // namespace platform::gui
