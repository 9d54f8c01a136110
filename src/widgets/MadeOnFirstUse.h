#pragma once
// A window that is made the first time something reaches it, not when its owner starts. The holder
// stands where a pointer to the window would: ->, * and get() make the window with the maker given
// when it does not exist yet, and answer it from then on. made() answers without making it.
//
// The maker decides who owns the window (a parent widget, or an owner that releases it); the holder
// follows it with a QPointer, so a window its owner has released is not answered. A holder whose
// maker is cleared makes nothing more: get() then answers null, as a cleared pointer would. There
// is no conversion to bool or to a pointer, so that no test of existence makes the window unawares.
// User-interface thread only.
//
// The holder is constant-initialised (declare a namespace-scope one constinit): a shared library's
// load-time function runs before the dynamic initialisers of its other files, and a holder built by
// one of those afterwards would lose the maker that load-time code had given it.

#include <QPointer>

#include <functional>
#include <memory>
#include <utility>

namespace widgets {

template <class T>
class MadeOnFirstUse {
public:
    using Maker = std::function<T*()>;

    constexpr MadeOnFirstUse() noexcept = default;
    MadeOnFirstUse(const MadeOnFirstUse&) = delete;
    MadeOnFirstUse& operator=(const MadeOnFirstUse&) = delete;

    // An empty maker clears it.
    void setMaker(Maker maker)
    {
        if (maker)
            m_maker = std::make_unique<Maker>(std::move(maker));
        else
            m_maker.reset();
    }
    bool canMake() const { return bool(m_maker); }

    T* get() const
    {
        if (m_object.isNull() && m_maker)
            m_object = (*m_maker)();
        return m_object.data();
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    // The window if it exists, without making it.
    T* made() const { return m_object.data(); }

private:
    // std::function has no constant-initialising constructor; a null pointer to one has
    std::unique_ptr<Maker> m_maker;
    mutable QPointer<T> m_object;
};

} // namespace widgets
