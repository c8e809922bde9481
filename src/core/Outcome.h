#pragma once
// How an operation that can fail reports back: done or refused, and the
// message the user is shown. Loaders, readers and writers in every layer
// return a Status, or a Result<T> when they produce a value, so a caller
// never has to learn a new convention (a flag here, an empty value there,
// the text written through a pointer elsewhere).

#include <QString>

#include <optional>
#include <utility>

namespace velk {

class [[nodiscard]] Status {
 public:
  // Done; a notice the user should still read (rows dropped, a file
  // written in place) may come with it.
  static Status done(QString notice = {}) { return Status(true, std::move(notice)); }
  // Refused or failed, and why.
  static Status failed(QString message) { return Status(false, std::move(message)); }

  bool ok() const { return ok_; }
  explicit operator bool() const { return ok_; }
  // Why it failed; when done, the notice (empty when there is none).
  const QString &message() const { return message_; }

 private:
  Status(bool ok, QString message) : ok_(ok), message_(std::move(message)) {}
  bool ok_;
  QString message_;
};

// A value, or the message of why there is none.
template <typename T>
class [[nodiscard]] Result {
 public:
  Result(T value) : value_(std::move(value)) {}  // NOLINT: a value is a success
  static Result failed(QString message) { return Result(Failure{}, std::move(message)); }
  // The failure of an earlier step, passed on.
  static Result failed(const Status &why) { return Result(Failure{}, why.message()); }

  bool ok() const { return value_.has_value(); }
  explicit operator bool() const { return value_.has_value(); }
  const QString &message() const { return message_; }
  Status status() const { return ok() ? Status::done() : Status::failed(message_); }

  const T &value() const & { return *value_; }
  T &value() & { return *value_; }
  T &&value() && { return std::move(*value_); }
  const T &operator*() const & { return *value_; }
  T &operator*() & { return *value_; }
  T &&operator*() && { return std::move(*value_); }
  const T *operator->() const { return &*value_; }
  T *operator->() { return &*value_; }

 private:
  struct Failure {};
  Result(Failure, QString message) : message_(std::move(message)) {}
  std::optional<T> value_;
  QString message_;
};

}  // namespace velk
