#pragma once

#include <QCoroTask>

#include <exception>
#include <optional>

namespace orvane::test {

// Runs a coroutine to its end on a nested event loop and returns its value or throws its error.
// (QCoro::waitFor never returns when the coroutine throws.)
namespace detail {
template <typename T>
QCoro::Task<std::optional<T>> catching(QCoro::Task<T> task, std::exception_ptr* error)
{
    try {
        co_return co_await task;
    } catch (...) {
        *error = std::current_exception();
        co_return std::nullopt;
    }
}

inline QCoro::Task<bool> catching(QCoro::Task<void> task, std::exception_ptr* error)
{
    try {
        co_await task;
    } catch (...) {
        *error = std::current_exception();
    }
    co_return true;
}
}  // namespace detail

template <typename T> T await(QCoro::Task<T> task)
{
    std::exception_ptr error;
    auto result = QCoro::waitFor(detail::catching(std::move(task), &error));
    if (error) {
        std::rethrow_exception(error);
    }
    if constexpr (!std::is_void_v<T>) {
        return std::move(*result);
    }
}

}  // namespace orvane::test
