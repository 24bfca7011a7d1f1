#pragma once
// Message boxes that stay open as a person's would: each records its caption, then runs the
// event loop for a while before it is answered, so paints, timers and queued calls go on under
// it. Notes a box opened while another is open, and one opened from a watched paint box's paint.
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/MessageBox.h"
#include "platform/qt/PaintBox.h"

class OpenBoxes {
 public:
  explicit OpenBoxes(int openMs)
      : previous_(platform::SetMessageHandler(
            [this, openMs](const std::string&, const std::string& caption, platform::Buttons b) {
              captions_.push_back(caption);
              nested_ += open_ > 0;
              fromPaints_ += painting_ > 0;
              ++open_;
              QTest::qWait(openMs);
              --open_;
              return b == platform::Buttons::YesNo ? platform::Answer::No : platform::Answer::Ok;
            })) {}
  ~OpenBoxes() {
    if (watched_ != nullptr) watched_->OnPaint = paint_;
    platform::SetMessageHandler(previous_);
  }
  OpenBoxes(const OpenBoxes&) = delete;
  OpenBoxes& operator=(const OpenBoxes&) = delete;

  void WatchPaints(platform::qt::PaintBox& box) {
    watched_ = &box;
    paint_ = box.OnPaint;
    box.OnPaint = [this](platform::qt::Canvas& c) {
      ++painting_;
      paint_(c);
      --painting_;
    };
  }
  // Lets the program run on until what it has queued is done.
  static void Settle() { QTest::qWait(300); }

  const std::vector<std::string>& Captions() const { return captions_; }
  int Nested() const { return nested_; }
  int FromPaints() const { return fromPaints_; }

 private:
  platform::MessageHandler previous_;
  std::vector<std::string> captions_;
  int open_ = 0;
  int nested_ = 0;
  int painting_ = 0;
  int fromPaints_ = 0;
  platform::qt::PaintBox* watched_ = nullptr;
  std::function<void(platform::qt::Canvas&)> paint_;
};
