#pragma once
// Where the controls hand the errors of what the user just did (a text that does not fit its field,
// an exit handler that failed): an event handler of a widget cannot let them out, so the module
// installs its error dialog here once. The silent abort passes without reaching it.

#include <exception>
#include <functional>

namespace widgets {

class ErrorReporter {
public:
    using Handler = std::function<void(std::exception_ptr)>;

    // Installs the handler and returns the one it replaces (an empty one at start, which only
    // writes the message to the log).
    static Handler setHandler(Handler handler);
    static void report(std::exception_ptr error);

    // Runs the work; what it throws is reported. True when it ran to the end.
    template <class Work>
    static bool guard(Work&& work)
    {
        try {
            work();
            return true;
        } catch (...) {
            report(std::current_exception());
            return false;
        }
    }

    // A slot that calls a handler method of object and reports what it throws: what a screen
    // connects its buttons and menu entries to, since a slot cannot let an error out.
    template <class Object, class Class>
    static auto guarded(Object* object, void (Class::*handler)())
    {
        return [object, handler] { guard([object, handler] { (object->*handler)(); }); };
    }
};

} // namespace widgets
