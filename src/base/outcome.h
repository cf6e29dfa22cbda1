#pragma once

#include <QString>

// How reading, writing, importing, exporting or a command ended: done; done with a notice the
// weaver should read (an import that could not keep every card); or failed, with the message
// that says why, written for the weaver. The window shows the message in a box and the command
// line on standard error: it is the one way a failure travels.
class [[nodiscard]] Outcome
{
  public:
    Outcome() = default;
    static Outcome done() { return Outcome(); }
    static Outcome withNotice(const QString &notice) { return Outcome(Status::Notice, notice); }
    static Outcome failure(const QString &message) { return Outcome(Status::Failed, message); }

    bool failed() const { return status == Status::Failed; }
    bool hasNotice() const { return status == Status::Notice; }
    explicit operator bool() const { return !failed(); }
    // The failure's message or the notice; empty when simply done.
    const QString &message() const { return text; }

  private:
    enum class Status { Done, Notice, Failed };
    Outcome(Status status, const QString &text) : status(status), text(text) {}

    Status status = Status::Done;
    QString text;
};
