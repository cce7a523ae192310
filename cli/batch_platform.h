#pragma once
// The platform of the batch command: every box text goes to standard error as one line, no
// file dialog is ever answered, and the clock is the machine's or a fixed moment.
#include <cstdio>
#include <optional>
#include <string>

#include "common/platform.h"

namespace meldoran {

class StderrMessages : public Messages {
 public:
  explicit StderrMessages(std::FILE* out = stderr) : out_(out) {}

  // How many boxes (of any kind) have been shown: the job file reader reports its failures
  // only through them.
  int shownCount() const { return shownCount_; }

  void AbortBox(const std::string& text) override { Show(text); }
  void MessageBox(const std::string& text) override { Show(text); }
  void ErrorBox(const std::string& text) override { Show(text); }
  // No one can answer a question in a batch run: it is shown and declined.
  bool WarningOkCancel(const std::string& text) override;
  Answer Confirm(const std::string& text, ConfirmButtons buttons) override;
  void Beep() override {}

 private:
  void Show(const std::string& text);
  std::FILE* out_;
  int shownCount_ = 0;
};

class NoFileDialogs : public FileDialogs {
 public:
  std::optional<std::string> OpenFile(const FileDialogRequest&) override { return std::nullopt; }
  std::optional<std::string> SaveFile(const FileDialogRequest&) override { return std::nullopt; }
};

class FixedClock : public Clock {
 public:
  explicit FixedClock(const DateTime& moment) : moment_(moment) {}
  DateTime Now() override { return moment_; }

 private:
  DateTime moment_;
};

// Reads "YYYY-MM-DD HH:MM:SS" (a real calendar date, hours 00 to 23); the weekday is computed
// from the date. Nothing for any other text.
std::optional<DateTime> ParseRunTime(const std::string& text);

}  // namespace meldoran
