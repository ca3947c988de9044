/*
 * Runs a private X desktop for the tests: an Xvfb server on a display it picks itself, openbox as
 * the window manager, and one xcb connection through which the test reads the manager's stacking
 * list, titles, frames, owners, focus and active window, and sends close requests and XTEST input.
 * Start must come first: it sets the display, connection and root window that every other call
 * uses, and ends by starting the manager. StopManager and StartManager can then end and bring back
 * the manager alone while the server keeps running. Find and Stacking see only windows the manager
 * lists, while FindUnmanaged reads the root's mapped children directly.
 */
#include "tests/app/e2e/x_desktop.h"

#include <xcb/xtest.h>

#include <QProcessEnvironment>
#include <QString>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>

namespace testing_support {

namespace {

// Generous: the machine is shared.
constexpr int kStartMs = 60000;

// xcb replies are allocated with malloc and belong to the caller; Reply frees one with std::free,
// so every early return releases it.
template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

template <typename T>
Reply<T> Owned(T* reply) {
    // A failed request gives a null reply, so the Reply is empty and tests false.
    return Reply<T>(reply, &std::free);
}

// A client message of 32-bit data about `window`, of `type`, with its first two data words.
xcb_client_message_event_t ClientMessage(uint32_t window, uint32_t type, uint32_t first,
                                         uint32_t second) {
    // Zero-initialised, so the unused data words and the sequence number are 0.
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = type;
    message.data.data32[0] = first;
    message.data.data32[1] = second;
    return message;
}

}  // namespace

XDesktop::~XDesktop() {
    // The connection is closed first, then openbox is ended before Xvfb; each gets ten seconds to
    // terminate before it is killed.
    if (connection_) xcb_disconnect(connection_);
    for (QProcess* process : {&manager_, &server_}) {
        // A process that never started or has already ended is skipped, so this also holds after a
        // failed Start.
        if (process->state() == QProcess::NotRunning) continue;
        process->terminate();
        if (!process->waitForFinished(10000)) {
            process->kill();
            process->waitForFinished();
        }
    }
}

bool XDesktop::Start(int width, int height) {
    // The server picks a free display and writes its number on the descriptor given, once it
    // takes connections.
    server_.start("Xvfb", {"-displayfd", "1", "-screen", "0",
                           QString("%1x%2x24").arg(width).arg(height), "-nolisten", "tcp"});
    if (!server_.waitForStarted()) {
        problem_ = "Xvfb does not start (scripts/install-deps.sh installs it)";
        return false;
    }
    std::string number;
    // The number may arrive in pieces, so reading goes on until its line ends; "1\n" gives the
    // display ":1".
    while (number.find('\n') == std::string::npos) {
        if (!server_.waitForReadyRead(kStartMs)) {
            problem_ = "Xvfb names no display: " + server_.readAllStandardError().toStdString();
            return false;
        }
        number += server_.readAllStandardOutput().toStdString();
    }
    display_ = ":" + number.substr(0, number.find('\n'));
    // xcb_connect returns a connection object even on failure, so the error is read from
    // xcb_connection_has_error.
    connection_ = xcb_connect(display_.c_str(), nullptr);
    if (xcb_connection_has_error(connection_)) {
        problem_ = "no connection to the X server " + display_;
        return false;
    }
    // The first screen's root window.
    root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
    // Told of each change of the root window's properties, the active window among them.
    const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    // Without this mask no property notify events arrive, and ActiveWindowChanges would always
    // count 0.
    xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);

    return StartManager();
}

bool XDesktop::StartManager() {
    // The manager gets the server's display, not the DISPLAY of the test process.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", QString::fromStdString(display_));
    manager_.setProcessEnvironment(env);
    // With merged channels, readAll in the failure message below carries openbox's error output
    // too.
    manager_.setProcessChannelMode(QProcess::MergedChannels);
    manager_.start("openbox", {});
    if (!manager_.waitForStarted()) {
        problem_ = "openbox does not start (scripts/install-deps.sh installs it)";
        return false;
    }
    // Openbox manages the screen once it names its check window on the root window (one that
    // exists: a manager that ended may have left the name of its own).
    const uint32_t check = Atom("_NET_SUPPORTING_WM_CHECK");
    const auto named = [&] {
        const std::vector<uint32_t> window = WindowsProperty(root_, check);
        // Asking for the geometry succeeds only for a window that exists, so a check window named
        // by an ended manager does not count.
        return !window.empty() &&
               Owned(xcb_get_geometry_reply(
                   connection_, xcb_get_geometry(connection_, window.front()), nullptr)) != nullptr;
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStartMs);
    while (!named()) {
        if (std::chrono::steady_clock::now() > deadline) {
            problem_ = "openbox does not manage the screen: " + manager_.readAll().toStdString();
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

void XDesktop::StopManager() {
    // Only openbox ends; Xvfb and the connection stay, so windows shown afterwards are unframed
    // until StartManager runs again.
    manager_.terminate();
    if (!manager_.waitForFinished(kStartMs)) {
        manager_.kill();
        manager_.waitForFinished();
    }
}

uint32_t XDesktop::Atom(const char* name) {
    auto reply = Owned(xcb_intern_atom_reply(
        connection_,
        xcb_intern_atom(connection_, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr));
    // 0 (None) when the server gives no reply.
    return reply ? reply->atom : 0;
}

std::vector<uint32_t> XDesktop::WindowsProperty(uint32_t window, uint32_t property) {
    // Only WINDOW-typed values are asked for, at most 4096 32-bit units.
    auto reply = Owned(xcb_get_property_reply(
        connection_, xcb_get_property(connection_, 0, window, property, XCB_ATOM_WINDOW, 0, 4096),
        nullptr));
    // A missing property or one not made of 32-bit items yields an empty list.
    if (!reply || reply->format != 32) return {};
    const auto* ids = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
    // The value length is in bytes, four per id: 8 bytes give 2 windows.
    return std::vector<uint32_t>(ids, ids + xcb_get_property_value_length(reply.get()) / 4);
}

std::string XDesktop::Title(uint32_t window) {
    // Only the UTF-8 _NET_WM_NAME is read; a window with none of that type gets an empty title,
    // which only an empty prefix matches in Find.
    auto title =
        Owned(xcb_get_property_reply(connection_,
                                     xcb_get_property(connection_, 0, window, Atom("_NET_WM_NAME"),
                                                      Atom("UTF8_STRING"), 0, 1024),
                                     nullptr));
    if (!title) return {};
    return std::string(static_cast<const char*>(xcb_get_property_value(title.get())),
                       static_cast<size_t>(xcb_get_property_value_length(title.get())));
}

std::vector<XManagedWindow> XDesktop::Stacking() {
    std::vector<XManagedWindow> windows;
    const uint32_t extents = Atom("_NET_FRAME_EXTENTS");
    // EWMH lists these bottom to top, so a higher index means further in front, which IndexOf in
    // the tests relies on.
    for (uint32_t id : WindowsProperty(root_, Atom("_NET_CLIENT_LIST_STACKING"))) {
        XManagedWindow window;
        window.id = id;
        window.title = Title(id);
        auto geometry =
            Owned(xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, id), nullptr));
        // The geometry's x and y are relative to the parent, the manager's frame, so the origin is
        // translated to root coordinates for the window's place on screen.
        auto at = Owned(xcb_translate_coordinates_reply(
            connection_, xcb_translate_coordinates(connection_, id, root_, 0, 0), nullptr));
        // If either request fails, client stays an empty QRect, and so does the frame.
        if (geometry && at) {
            window.client = QRect(at->dst_x, at->dst_y, geometry->width, geometry->height);
        }
        // Left, right, top and bottom.
        auto frame = Owned(xcb_get_property_reply(
            connection_, xcb_get_property(connection_, 0, id, extents, XCB_ATOM_CARDINAL, 0, 4),
            nullptr));
        window.frame = window.client;
        // Exactly four 32-bit words (16 bytes) are required; otherwise the frame stays equal to
        // the client.
        if (frame && xcb_get_property_value_length(frame.get()) == 16) {
            const auto* e = static_cast<const uint32_t*>(xcb_get_property_value(frame.get()));
            // The extents widen the client on each side: a client at 100,50 of 400x300 with left
            // 1, right 1, top 20 and bottom 4 gives a frame at 99,30 of 402x324.
            window.frame.adjust(-static_cast<int>(e[0]), -static_cast<int>(e[2]),
                                static_cast<int>(e[1]), static_cast<int>(e[3]));
        }
        const std::vector<uint32_t> owner = WindowsProperty(id, XCB_ATOM_WM_TRANSIENT_FOR);
        // 0 when the window names no owner.
        window.transientFor = owner.empty() ? 0 : owner.front();
        windows.push_back(window);
    }
    return windows;
}

// A window no manager frames stays a direct child of the root; only viewable ones are considered,
// and the first whose title starts with `title` is taken.
std::optional<XManagedWindow> XDesktop::FindUnmanaged(const std::string& title) {
    auto tree =
        Owned(xcb_query_tree_reply(connection_, xcb_query_tree(connection_, root_), nullptr));
    if (!tree) return std::nullopt;
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
        const xcb_window_t id = children[i];
        auto attributes = Owned(xcb_get_window_attributes_reply(
            connection_, xcb_get_window_attributes(connection_, id), nullptr));
        if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE) continue;
        XManagedWindow window;
        window.id = id;
        window.title = Title(id);
        if (!window.title.starts_with(title)) continue;
        auto geometry =
            Owned(xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, id), nullptr));
        if (!geometry) continue;
        // Its parent is the root, so the geometry's place is already in screen coordinates.
        window.client = QRect(geometry->x, geometry->y, geometry->width, geometry->height);
        // No frame, so no margins: frame equals client.
        window.frame = window.client;
        return window;
    }
    return std::nullopt;
}

// WM_DELETE_WINDOW is sent straight to the window, as a window manager does for its close button,
// so it works while no manager runs.
void XDesktop::AskToClose(uint32_t id) {
    const xcb_client_message_event_t message =
        ClientMessage(id, Atom("WM_PROTOCOLS"), Atom("WM_DELETE_WINDOW"), XCB_CURRENT_TIME);
    // An empty event mask sends the event to the client that created the window.
    xcb_send_event(connection_, 0, id, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection_);
}

std::optional<XManagedWindow> XDesktop::Find(const std::string& title) {
    for (const XManagedWindow& window : Stacking()) {
        if (window.title.starts_with(title)) return window;
    }
    return std::nullopt;
}

void XDesktop::Close(uint32_t id) {
    // 2: from a pager or a tool acting for the user.
    const xcb_client_message_event_t message =
        ClientMessage(id, Atom("_NET_CLOSE_WINDOW"), XCB_CURRENT_TIME, 2);
    // Sent to the root with the substructure masks so that the window manager, not the window,
    // receives the request and closes it.
    xcb_send_event(connection_, 0, root_,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection_);
}

uint32_t XDesktop::ActiveWindow() {
    const std::vector<uint32_t> active = WindowsProperty(root_, Atom("_NET_ACTIVE_WINDOW"));
    return active.empty() ? 0 : active.front();
}

// Drains every queued event and counts the root's _NET_ACTIVE_WINDOW changes; earlier changes are
// lost, so a call before an action clears the count for the next.
int XDesktop::ActiveWindowChanges() {
    const uint32_t active = Atom("_NET_ACTIVE_WINDOW");
    int changes = 0;
    while (auto event = Owned(xcb_poll_for_event(connection_))) {
        // Masking with 0x7f drops the bit that marks an event sent by a client.
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) continue;
        const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event.get());
        changes += notify->atom == active;
    }
    return changes;
}

uint32_t XDesktop::KeyboardWindow() {
    auto focus =
        Owned(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
    // 0 when the server gives no reply.
    return focus ? focus->focus : 0;
}

void XDesktop::Click(int x, int y) {
    // A motion event relative to the root moves the pointer to absolute screen coordinates, then
    // button 1 is pressed and released there.
    xcb_test_fake_input(connection_, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root_,
                        static_cast<int16_t>(x), static_cast<int16_t>(y), 0);
    xcb_test_fake_input(connection_, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_test_fake_input(connection_, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_flush(connection_);
}

// Fetches the whole key map, presses and releases the first keycode whose unshifted symbol is
// `keysym`, and returns false when no map comes or no key carries that symbol.
bool XDesktop::PressKey(uint32_t keysym) {
    const xcb_setup_t* setup = xcb_get_setup(connection_);
    const int first = setup->min_keycode;
    const int count = setup->max_keycode - first + 1;
    auto map = Owned(xcb_get_keyboard_mapping_reply(
        connection_,
        xcb_get_keyboard_mapping(connection_, static_cast<xcb_keycode_t>(first),
                                 static_cast<uint8_t>(count)),
        nullptr));
    if (!map) return false;
    const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map.get());
    const int perCode = map->keysyms_per_keycode;
    for (int code = 0; code < count; ++code) {
        // The key's own symbol, without Shift.
        if (perCode == 0 || syms[code * perCode] != keysym) continue;
        // Rows start at min_keycode: with a minimum of 8, row 1 is keycode 9.
        const auto key = static_cast<uint8_t>(first + code);
        xcb_test_fake_input(connection_, XCB_KEY_PRESS, key, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_test_fake_input(connection_, XCB_KEY_RELEASE, key, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_flush(connection_);
        return true;
    }
    return false;
}

}  // namespace testing_support
