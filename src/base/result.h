#pragma once

#include "base/outcome.h"

#include <QString>

#include <utility>

// What a step that makes a value returns: the value, or the failure that says why there is
// none. The failure is an Outcome, so a caller hands it on as it is.
template <typename T> class [[nodiscard]] Result
{
  public:
    Result(T value) : made(std::move(value)) {}
    Result(Outcome failure) : failure(std::move(failure)) {}

    bool failed() const { return failure.failed(); }
    explicit operator bool() const { return !failed(); }
    // Empty unless failed.
    const QString &message() const { return failure.message(); }
    const Outcome &outcome() const { return failure; }
    // Only meaningful when not failed.
    const T &value() const { return made; }
    T &value() { return made; }

  private:
    T made{};
    Outcome failure;
};
