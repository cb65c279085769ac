#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace sudsy {

using RoutineId = std::uint64_t;

// What a routine can wait for: `co_await WaitForSeconds{0.5f};`
struct WaitForSeconds {
    float seconds;
};
struct WaitForSecondsRealtime {
    float seconds;
};
struct WaitForNextFrame {};
struct WaitForEndOfFrame {};

enum class RoutineWait { None, Scaled, Real, NextFrame, EndOfFrame, Child };

// A coroutine that runs on the game thread, started with Component::StartCoroutine.
// It runs at once up to its first wait; every wait except the end of the frame resumes in a later frame.
// `co_await OtherRoutine();` runs another routine to its end before going on.
class Routine {
public:
    struct promise_type {
        RoutineWait wait = RoutineWait::None;
        float seconds = 0.0f;
        std::coroutine_handle<promise_type> child;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        struct Suspend {
            bool await_ready() const noexcept { return false; }
            void await_suspend(std::coroutine_handle<>) const noexcept {}
            void await_resume() const noexcept {}
        };
        Suspend await_transform(WaitForSeconds w) { return Set(RoutineWait::Scaled, w.seconds); }
        Suspend await_transform(WaitForSecondsRealtime w) { return Set(RoutineWait::Real, w.seconds); }
        Suspend await_transform(WaitForNextFrame) { return Set(RoutineWait::NextFrame, 0.0f); }
        Suspend await_transform(WaitForEndOfFrame) { return Set(RoutineWait::EndOfFrame, 0.0f); }
        Suspend await_transform(Routine&& routine) {
            child = routine.Release();
            return Set(RoutineWait::Child, 0.0f);
        }

    private:
        Suspend Set(RoutineWait kind, float s) {
            wait = kind;
            seconds = s;
            return {};
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            m_handle = std::exchange(other.m_handle, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }

    explicit operator bool() const { return static_cast<bool>(m_handle); }
    Handle Release() { return std::exchange(m_handle, {}); }

private:
    explicit Routine(Handle handle) : m_handle(handle) {}
    void Reset() {
        if (m_handle) {
            m_handle.destroy();
            m_handle = {};
        }
    }
    Handle m_handle;
};

} // namespace sudsy
