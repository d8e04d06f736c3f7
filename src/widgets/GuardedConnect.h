#pragma once

#include "ErrorBox.h"

#include <QObject>
#include <QWidget>
#include <type_traits>

namespace adrelo {

// Connects a signal that a user sets off (a menu item, a tool button, a
// dialog button) to its handler, so that an error the handler raises ends in
// the message box, over the context window, and never unwinds through Qt's
// own code. The handler is a callable taking the signal's arguments or none,
// or a member function of the context taking none; the connection lives as
// long as sender and context both do.
template <typename Sender, typename Signal, typename Context, typename Handler>
QMetaObject::Connection connectGuarded(const Sender* sender, Signal signal, Context* context,
                                       Handler handler) {
    static_assert(std::is_base_of_v<QWidget, Context>, "the error box needs a window");
    return QObject::connect(sender, signal, context, [context, handler](const auto&... args) {
        ErrorBox::guard(context, [&] {
            if constexpr (std::is_member_function_pointer_v<Handler>)
                (context->*handler)();
            else if constexpr (std::is_invocable_v<const Handler&, decltype(args)...>)
                handler(args...);
            else
                handler();
        });
    });
}

} // namespace adrelo
