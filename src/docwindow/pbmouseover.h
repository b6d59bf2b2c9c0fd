#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>

class QTimer;

namespace vardelo {

// A mouse event as a paint box passes it on: position in the box, the button that changed (press
// and release) and the buttons and keys held.
struct TBoxMouse {
  QPoint Pos;
  Qt::MouseButton Button = Qt::NoButton;
  Qt::MouseButtons Buttons;
  Qt::KeyboardModifiers Modifiers;
};

// A paint box that shows an off-screen image, knows whether the mouse is over it and shows its hint
// at the cursor after the mouse rested 500 ms over it. Whoever owns it draws the image.
class TPBMouseOver final : public QWidget {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(TPBMouseOver)

 public:
  static constexpr int kHintDelayMs = 500;

  explicit TPBMouseOver(QWidget* parent = nullptr);
  ~TPBMouseOver() override;

  bool MouseOver() const { return m_mouseOver; }
  void SetMouseOver(bool value) { m_mouseOver = value; }
  // The hint text; lines may end CR LF. Shown only while the mouse is over the box.
  const QString& Hint() const { return m_hint; }
  void SetHint(const QString& hint) { m_hint = hint; }
  // The image on screen; the box asks for a new one (ImageWanted) whenever its size changed.
  const QPixmap& Image() const { return m_image; }
  void ShowImage(const QPixmap& image);
  // A blank image of the box's size and the screen's pixel ratio, to draw into.
  QPixmap NewImage() const;
  QTimer* HintTimer() const { return m_hintTimer; }
  // Shows the hint at the mouse cursor now (what the timer does).
  void ShowHint();

 signals:
  void MouseEntered();
  void MouseLeft();
  void MouseMoved(const vardelo::TBoxMouse& mouse);
  void MousePressed(const vardelo::TBoxMouse& mouse);
  void MouseReleased(const vardelo::TBoxMouse& mouse);
  // The image is missing or no longer fits the box; the owner should draw it now.
  void ImageWanted();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  bool m_mouseOver = false;
  bool m_painting = false;
  QString m_hint;
  QPixmap m_image;
  QTimer* m_hintTimer;
};

}  // namespace vardelo
