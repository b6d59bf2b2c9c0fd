#pragma once

#include <QApplication>
#include <QFont>
#include <QString>
#include <QStyle>

namespace vardelo::test {

// Puts back the application's style and font at the end of a test that changes them, so the
// tests after it see the look they started with, even when it fails half-way.
class TAppLookGuard final {
 public:
  TAppLookGuard() : m_font(QApplication::font()), m_style(QApplication::style()->name()) {}
  ~TAppLookGuard() {
    QApplication::setStyle(m_style);
    QApplication::setFont(m_font);
  }
  TAppLookGuard(const TAppLookGuard&) = delete;
  TAppLookGuard& operator=(const TAppLookGuard&) = delete;

 private:
  QFont m_font;
  QString m_style;
};

}  // namespace vardelo::test
