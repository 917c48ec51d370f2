/*
 * Wraps one QWidget, which lives as long as this object, and forwards repaint and close to it;
 * Bind stores the form's address without owning it.
 */
#include "qt_window_system.h"

#include <QWidget>

#include "frm_main.h"

namespace quorvel {

QtWindowSystem::QtWindowSystem() : window_(std::make_unique<QWidget>()) {}
// Defined here because deleting the QWidget needs its complete type, which the header only
// forward-declares.
QtWindowSystem::~QtWindowSystem() = default;
void QtWindowSystem::RepaintNow() { window_->repaint(); }
void QtWindowSystem::PrintWindow() {}
void QtWindowSystem::CloseWindow() { window_->close(); }
void QtWindowSystem::MessageBox(std::string_view, std::optional<std::string_view>) {}
std::string QtWindowSystem::InputBox(std::string_view, std::string_view) { return {}; }
void QtWindowSystem::Bind(frmMain& form) { form_ = &form; }
QWidget* QtWindowSystem::window() const { return window_.get(); }

}  // namespace quorvel
