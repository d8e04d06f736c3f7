#pragma once

#include "ErrorBox.h"

#include <QObject>
#include <QWidget>
#include <cstddef>
#include <tuple>
#include <type_traits>
#include <utility>

namespace adrelo {

namespace guarded {

template <typename Handler, typename Args, std::size_t... I>
constexpr bool takesFirst(std::index_sequence<I...>) {
    return std::is_invocable_v<const Handler&, std::tuple_element_t<I, Args>...>;
}

template <typename Handler, typename Args, std::size_t... I>
void callFirst(const Handler& handler, const Args& args, std::index_sequence<I...>) {
    handler(std::get<I>(args)...);
}

// Calls the handler with as many of the signal's leading arguments as it takes.
template <std::size_t N, typename Handler, typename Args>
void callLeading(const Handler& handler, const Args& args) {
    if constexpr (takesFirst<Handler, Args>(std::make_index_sequence<N>{})) {
        callFirst(handler, args, std::make_index_sequence<N>{});
    } else {
        static_assert(N > 0, "the handler cannot be called with the signal's arguments");
        if constexpr (N > 0) callLeading<N - 1>(handler, args);
    }
}

// Runs the handler for one emission; its error is shown over the context.
template <typename Context, typename Handler, typename... Args>
void run(Context* context, const Handler& handler, const Args&... args) {
    ErrorBox::guard(context, [&] {
        if constexpr (std::is_member_function_pointer_v<Handler>)
            (context->*handler)();
        else
            callLeading<sizeof...(Args)>(handler, std::forward_as_tuple(args...));
    });
}

} // namespace guarded

// Connects a signal that a user sets off (a menu item, a tool button, a
// dialog button) to its handler, so that an error the handler raises ends in
// the message box, over the context window, and never unwinds through Qt's
// own code. The handler is a callable taking the signal's leading arguments
// or none, or a member function of the context taking none; the connection
// lives as long as sender and context both do.
template <typename Sender, typename Signal, typename Context, typename Handler>
QMetaObject::Connection connectGuarded(const Sender* sender, Signal signal, Context* context,
                                       Handler handler) {
    static_assert(std::is_base_of_v<QWidget, Context>, "the error box needs a window");
    // The return type is spelled out: Qt probes which arguments the slot
    // takes, and must not compile its body to find out.
    return QObject::connect(sender, signal, context,
                            [context, handler](const auto&... args) -> void {
                                guarded::run(context, handler, args...);
                            });
}

} // namespace adrelo
