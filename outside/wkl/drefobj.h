#pragma once

#include <atomic>
#include <utility>

namespace wkl {

// Reference-counted object: created with one reference; the last release destroys it. Records shared
// with the outside components derive from it (usually as a virtual base) and are held through DRefPtr.
class DRefObj
{
public:
    DRefObj() = default;
    DRefObj(const DRefObj&) : m_refs(1) {}
    DRefObj& operator=(const DRefObj&) { return *this; }

    virtual const char* GetObjInfo() const { return "DRefObj"; }
    virtual void Reset() {}

    long addref() { return ++m_refs; }
    long release()
    {
        const long left = --m_refs;
        if (left == 0)
            destroy();
        return left;
    }
    long GetRefCount() const { return m_refs.load(); }

    // Public: a record that nobody shares may also be deleted directly.
    virtual ~DRefObj() = default;

protected:
    virtual void destroy() { delete this; }

private:
    std::atomic<long> m_refs{1};
};

// A counted reference. Attach adopts a reference the caller already holds (a new object's first one).
template <class T>
class DRefPtr
{
public:
    DRefPtr() = default;
    // Takes a new reference on the object.
    explicit DRefPtr(T* object) : m_object(object) { if (m_object) m_object->addref(); }
    DRefPtr(const DRefPtr& other) : DRefPtr(other.m_object) {}
    DRefPtr(DRefPtr&& other) noexcept : m_object(std::exchange(other.m_object, nullptr)) {}
    ~DRefPtr() { if (m_object) m_object->release(); }

    DRefPtr& operator=(DRefPtr other) noexcept
    {
        std::swap(m_object, other.m_object);
        return *this;
    }

    static DRefPtr Attach(T* object)
    {
        DRefPtr p;
        p.m_object = object;
        return p;
    }
    // A new object with its one reference held by the pointer.
    template <class... Args>
    static DRefPtr Create(Args&&... args)
    {
        return Attach(new T(std::forward<Args>(args)...));
    }

    T* get() const { return m_object; }
    T* operator->() const { return m_object; }
    T& operator*() const { return *m_object; }
    explicit operator bool() const { return m_object != nullptr; }
    void reset() { DRefPtr().swap(*this); }
    void swap(DRefPtr& other) noexcept { std::swap(m_object, other.m_object); }

private:
    T* m_object = nullptr;
};

} // namespace wkl
