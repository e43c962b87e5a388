// The edge of every event handler: no exception leaves a handler. A database
// fault (a locked or read-only file, a full disk, a table gone) becomes one
// message naming the file and what failed, and the screen goes on. A
// conversion that fails ends only the handler that ran it; it is logged and
// the program goes on.
#pragma once

#include "core/conversions.h"
#include "core/database.h"

#include <QObject>
#include <QString>
#include <concepts>
#include <utility>

// The message of a database fault: the full path of the database file and
// what failed, in plain words.
QString db_fault_text(const db_error& fault);

// Shows the message of a database fault in the shared OK box.
void show_db_fault(const db_error& fault);

// Writes a failed conversion that ended a handler to the program's log.
void log_conversion_failure(const conv_error& failure);

// Runs a handler; a db_error it raises is shown, a conv_error logged, and
// the handler ends there. Returns false when the handler ended early, so
// that the caller can put its screen in a state that shows no half-made
// result.
template <class F>
bool guarded(F&& handler)
{
    try {
        std::forward<F>(handler)();
        return true;
    } catch (const db_error& fault) {
        show_db_fault(fault);
        return false;
    } catch (const conv_error& failure) {
        log_conversion_failure(failure);
        return false;
    }
}

// A handler as a slot or a focus hook run under the guard. It takes the
// signal's arguments, or the first of them, or none.
template <class Handler>
auto under_guard(Handler handler)
{
    return [handler = std::move(handler)](auto&&... args) -> void
               requires std::invocable<const Handler&, decltype(args)...>
    { guarded([&] { handler(std::forward<decltype(args)>(args)...); }); };
}

// Hooks a handler to a control's signal under the guard: the one way a
// screen connects its handlers.
template <class Sender, class Signal, class Handler>
QMetaObject::Connection on_click(Sender* sender, Signal signal, QObject* context, Handler handler)
{
    return QObject::connect(sender, signal, context, under_guard(std::move(handler)));
}
