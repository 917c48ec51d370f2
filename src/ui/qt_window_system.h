// The window system over Qt Widgets: the real window of the program.
#pragma once

#include <memory>

#include "board/window_system.h"

class QWidget;

namespace quorvel {

class frmMain;

class QtWindowSystem final : public WindowSystem {
 public:
  QtWindowSystem();
  ~QtWindowSystem() override;

  void RepaintNow() override;
  void PrintWindow() override;
  void CloseWindow() override;
  void MessageBox(std::string_view prompt, std::optional<std::string_view> title) override;
  std::string InputBox(std::string_view prompt, std::string_view title) override;

  // Connects the widgets' events to the window object.
  void Bind(frmMain& form);
  QWidget* window() const;

 private:
  std::unique_ptr<QWidget> window_;
  frmMain* form_ = nullptr;
};

}  // namespace quorvel
