#include "platform/X11Desktop.h"

#include <QtGui/qtguiglobal.h>

#if defined(TALLIX_HAVE_X11) && QT_CONFIG(xcb)

#include <QGuiApplication>

#include <X11/keysym.h>
#include <xcb/xcb.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// A reply of the X server, freed when it goes. A request the server refused
// (a window that went away between two requests) has no reply.
struct FreeReply
{
    void operator()(void* reply) const { std::free(reply); }
};
template <typename T> using Reply = std::unique_ptr<T, FreeReply>;

// The application's connection to the X server it draws on; null when it
// draws on none (another platform, offscreen, no application object yet) or
// that connection has failed.
xcb_connection_t* applicationConnection()
{
    const auto* app =
        qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = app ? app->connection() : nullptr;
    return connection && !xcb_connection_has_error(connection) ? connection : nullptr;
}

std::vector<xcb_window_t> rootWindows(xcb_connection_t* connection)
{
    std::vector<xcb_window_t> roots;
    for (auto screen = xcb_setup_roots_iterator(xcb_get_setup(connection)); screen.rem;
         xcb_screen_next(&screen))
        roots.push_back(screen.data->root);
    return roots;
}

// The modifiers a key that gives Num Lock sets on this server: the core
// modifier map read against the keyboard map.
uint16_t numLockModifiers(xcb_connection_t* connection)
{
    const xcb_setup_t* setup = xcb_get_setup(connection);
    const auto modifierCookie = xcb_get_modifier_mapping(connection);
    const auto keyboardCookie = xcb_get_keyboard_mapping(
        connection, setup->min_keycode, uint8_t(setup->max_keycode - setup->min_keycode + 1));
    const Reply<xcb_get_modifier_mapping_reply_t> modifiers(
        xcb_get_modifier_mapping_reply(connection, modifierCookie, nullptr));
    const Reply<xcb_get_keyboard_mapping_reply_t> keyboard(
        xcb_get_keyboard_mapping_reply(connection, keyboardCookie, nullptr));
    if (!modifiers || !keyboard || keyboard->keysyms_per_keycode == 0)
        return 0;
    const xcb_keysym_t* keysyms = xcb_get_keyboard_mapping_keysyms(keyboard.get());
    const int keysymCount = xcb_get_keyboard_mapping_keysyms_length(keyboard.get());
    const int perKey = keyboard->keysyms_per_keycode;
    auto givesNumLock = [&](xcb_keycode_t key) {
        if (key < setup->min_keycode)
            return false;
        const int first = (key - setup->min_keycode) * perKey;
        for (int i = first; i < first + perKey && i < keysymCount; ++i)
            if (keysyms[i] == XK_Num_Lock)
                return true;
        return false;
    };
    const xcb_keycode_t* keys = xcb_get_modifier_mapping_keycodes(modifiers.get());
    const int perModifier = modifiers->keycodes_per_modifier;
    uint16_t mask = 0;
    for (int modifier = 0; modifier < 8; ++modifier)
        for (int k = 0; k < perModifier; ++k)
            if (givesNumLock(keys[modifier * perModifier + k]))
                mask |= uint16_t(1U << modifier);
    return mask;
}

// The Num Lock modifiers of the connection, looked up once (it reads the
// whole keyboard map). Used on the GUI thread only.
uint16_t cachedNumLockModifiers(xcb_connection_t* connection)
{
    static xcb_connection_t* lookedUpFor = nullptr;
    static uint16_t mask = 0;
    if (connection != lookedUpFor) {
        mask = numLockModifiers(connection);
        lookedUpFor = connection;
    }
    return mask;
}

std::array<xcb_atom_t, 4> internAtoms(xcb_connection_t* connection,
                                      const std::array<const char*, 4>& names)
{
    std::array<xcb_intern_atom_cookie_t, 4> cookies{};
    for (size_t i = 0; i < names.size(); ++i)
        cookies[i] = xcb_intern_atom(connection, 0, uint16_t(strlen(names[i])), names[i]);
    std::array<xcb_atom_t, 4> atoms{};
    for (size_t i = 0; i < names.size(); ++i) {
        const Reply<xcb_intern_atom_reply_t> reply(
            xcb_intern_atom_reply(connection, cookies[i], nullptr));
        atoms[i] = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }
    return atoms;
}

// The windows a root window's client list names; empty when it has none.
std::vector<xcb_window_t> clientList(xcb_connection_t* connection, xcb_window_t root,
                                     xcb_atom_t property)
{
    const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, root, property, XCB_ATOM_WINDOW, 0, 65536),
        nullptr));
    if (!reply || reply->format != 32 || reply->type != XCB_ATOM_WINDOW)
        return {};
    const auto* windows = static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
    return {windows, windows + xcb_get_property_value_length(reply.get()) / 4};
}

// A title property's text: UTF-8 when its type says so, else Latin-1 (the
// type STRING).
QString titleText(const xcb_get_property_reply_t* reply, xcb_atom_t utf8)
{
    if (!reply || reply->format != 8)
        return QString();
    const auto* text = static_cast<const char*>(xcb_get_property_value(reply));
    const int length = xcb_get_property_value_length(reply);
    return reply->type == utf8 ? QString::fromUtf8(text, length)
                               : QString::fromLatin1(text, length);
}

} // namespace

std::optional<LockKeys> ReadLockKeys()
{
    xcb_connection_t* connection = applicationConnection();
    if (!connection)
        return std::nullopt;
    const uint16_t numMask = cachedNumLockModifiers(connection);
    // The core keyboard's modifier state as the server reports it with the
    // pointer's: the lock keys' modifiers stay set while they are locked.
    const Reply<xcb_query_pointer_reply_t> pointer(xcb_query_pointer_reply(
        connection, xcb_query_pointer(connection, rootWindows(connection).front()), nullptr));
    if (!pointer)
        return std::nullopt;
    LockKeys keys;
    keys.capsLock = (pointer->mask & XCB_MOD_MASK_LOCK) != 0;
    keys.numLock = numMask != 0 && (pointer->mask & numMask) != 0;
    return keys;
}

bool ActivateWindowTitled(const QString& title)
{
    xcb_connection_t* connection = applicationConnection();
    if (!connection || title.isEmpty())
        return false;
    const auto [clientListAtom, netName, utf8, activeWindow] = internAtoms(
        connection, {"_NET_CLIENT_LIST", "_NET_WM_NAME", "UTF8_STRING", "_NET_ACTIVE_WINDOW"});

    // Every screen's listed windows, with the root they are listed on; their
    // titles are asked for all at once: _NET_WM_NAME (UTF-8), else WM_NAME.
    struct Listed
    {
        xcb_window_t window;
        xcb_window_t root;
        xcb_get_property_cookie_t netName;
        xcb_get_property_cookie_t name;
    };
    std::vector<Listed> listed;
    for (const xcb_window_t root : rootWindows(connection))
        for (const xcb_window_t window : clientList(connection, root, clientListAtom))
            listed.push_back({window, root,
                              xcb_get_property(connection, 0, window, netName, utf8, 0, 1024),
                              xcb_get_property(connection, 0, window, XCB_ATOM_WM_NAME,
                                               XCB_GET_PROPERTY_TYPE_ANY, 0, 1024)});
    const Listed* found = nullptr;
    const Listed* begins = nullptr;
    for (const Listed& candidate : listed) {
        // Every reply is taken, also after a match, so none is left behind.
        const Reply<xcb_get_property_reply_t> netReply(
            xcb_get_property_reply(connection, candidate.netName, nullptr));
        const Reply<xcb_get_property_reply_t> nameReply(
            xcb_get_property_reply(connection, candidate.name, nullptr));
        if (found)
            continue;
        QString name =
            netReply && netReply->type == utf8 ? titleText(netReply.get(), utf8) : QString();
        if (name.isEmpty())
            name = titleText(nameReply.get(), utf8);
        if (name == title)
            found = &candidate;
        else if (!begins && name.startsWith(title))
            begins = &candidate;
    }
    if (!found)
        found = begins;
    if (!found)
        return false;
    // The activation request of the window manager's protocol: source 2, a
    // pager or task list acting for the user.
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = found->window;
    event.type = activeWindow;
    event.data.data32[0] = 2;
    event.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(connection, 0, found->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(connection);
    return true;
}

#else

std::optional<LockKeys> ReadLockKeys()
{
    return std::nullopt;
}

bool ActivateWindowTitled(const QString&)
{
    return false;
}

#endif
