/*
 * Paints the program's toolbar and menu icons in code rather than loading images. Each public
 * function maps an enum value to a painting routine on a 24-unit design grid. Draw renders that
 * routine at 16, 24, 32 and 48 pixels into one QIcon. The small shape helpers share the palette
 * constants: primers are red for the upper one pointing right, blue for the lower one pointing
 * left, and green for a custom one. Any value not handled yields an empty icon.
 */
#include "docwindow/commandicons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <functional>

namespace vardelo {

namespace {

// Shared palette: ink and paper for outlines and fills; upper, lower and custom for the three
// primer kinds; accent for the highlight marks.
const QColor kInk(0x37, 0x47, 0x4f);
const QColor kPaper(0xfa, 0xfa, 0xfa);
const QColor kUpper(0xc6, 0x28, 0x28);
const QColor kLower(0x15, 0x65, 0xc0);
const QColor kCustom(0x2e, 0x7d, 0x32);
const QColor kAccent(0xf9, 0xa8, 0x25);

QIcon Draw(const std::function<void(QPainter&)>& paint) {
  QIcon icon;
  // Every size is painted afresh rather than resampled. At 16 pixels the scale is 16/24, so design
  // coordinate 12 lands at pixel 8.
  for (const int size : {16, 24, 32, 48}) {
    QPixmap pixmap(size, size);
    // The transparent fill leaves everything outside the shapes see-through.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 24.0, size / 24.0);
    paint(painter);
    painter.end();
    icon.addPixmap(pixmap);
  }
  return icon;
}

// right puts the apex at the middle of the right side, (x+w, y+h/2); otherwise the apex is at the
// middle of the left side and the base on the right.
void Triangle(QPainter& p, double x, double y, double w, double h, bool right, const QColor& color) {
  QPainterPath path;
  if (right) {
    path.moveTo(x, y);
    path.lineTo(x + w, y + h / 2);
    path.lineTo(x, y + h);
  } else {
    path.moveTo(x + w, y);
    path.lineTo(x, y + h / 2);
    path.lineTo(x + w, y + h);
  }
  path.closeSubpath();
  p.fillPath(path, color);
}

// A bar 2.5 units wide running from y 6 to 18, the same height as the 12-high triangles drawn at y
// 6.
void Bar(QPainter& p, double x, const QColor& color) { p.fillRect(QRectF(x, 6, 2.5, 12), color); }

// A primer: a strand segment with an arrow head pointing 5'->3'.
void Primer(QPainter& p, double y, bool right, const QColor& color) {
  p.setPen(QPen(color, 3, Qt::SolidLine, Qt::FlatCap));
  // Pointing right, the line runs from 3 to 15 and the head from 14 to 21; pointing left, the line
  // runs from 9 to 21 and the head from 3 to 10. Either way the head overlaps the flat-capped line
  // by one unit.
  p.drawLine(QPointF(right ? 3 : 9, y), QPointF(right ? 15 : 21, y));
  Triangle(p, right ? 14 : 3, y - 4.5, 7, 9, right, color);
}

void Page(QPainter& p, const QRectF& rect) {
  // An outline with its top-right corner cut 5 units in each direction.
  QPainterPath path;
  path.moveTo(rect.left(), rect.top());
  path.lineTo(rect.right() - 5, rect.top());
  path.lineTo(rect.right(), rect.top() + 5);
  path.lineTo(rect.right(), rect.bottom());
  path.lineTo(rect.left(), rect.bottom());
  path.closeSubpath();
  p.setPen(QPen(kInk, 1.4));
  p.setBrush(kPaper);
  p.drawPath(path);
}

void Lens(QPainter& p, double x, double y, double r) {
  p.setPen(QPen(kInk, 2));
  p.setBrush(QColor(0xe3, 0xf2, 0xfd));
  p.drawEllipse(QPointF(x, y), r, r);
  p.setPen(QPen(kInk, 3, Qt::SolidLine, Qt::RoundCap));
  // The handle runs along the diagonal from 0.7 to 1.7 radii out from the centre.
  p.drawLine(QPointF(x + r * 0.7, y + r * 0.7), QPointF(x + r * 1.7, y + r * 1.7));
}

void Cross(QPainter& p) {
  p.setPen(QPen(kInk, 2.4, Qt::SolidLine, Qt::RoundCap));
  // Confined to the lower-right quarter, so it can sit over a primer drawn across the top.
  p.drawLine(QPointF(13, 13), QPointF(21, 21));
  p.drawLine(QPointF(21, 13), QPointF(13, 21));
}

void Pin(QPainter& p) {
  p.setPen(Qt::NoPen);
  p.setBrush(kAccent);
  p.drawRoundedRect(QRectF(13, 13, 9, 8), 1.5, 1.5);
  p.setPen(QPen(kInk, 1.6));
  p.setBrush(Qt::NoBrush);
  // Arc angles are in sixteenths of a degree, so 0 to 180*16 draws the upper half over the body.
  p.drawArc(QRectF(14.5, 8.5, 6, 9), 0, 180 * 16);
}

void Target(QPainter& p, const QColor& color) {
  p.setPen(QPen(color, 1.8));
  p.setBrush(Qt::NoBrush);
  // A ring with a filled dot, both centred at 17, 17 in the lower right.
  p.drawEllipse(QPointF(17, 17), 4.5, 4.5);
  p.setBrush(color);
  p.drawEllipse(QPointF(17, 17), 1.5, 1.5);
}

void Export(QPainter& p) {
  p.setPen(QPen(kInk, 1.6));
  p.setBrush(kPaper);
  // A paper box in the lower right with an accent line rising from y 19 to 9 and a small triangle
  // across its top.
  p.drawRect(QRectF(12, 13, 9, 8));
  p.setPen(QPen(kAccent, 2.2, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(16.5, 19), QPointF(16.5, 9));
  Triangle(p, 13, 6, 7, 4, false, kAccent);
}

void Printer(QPainter& p) {
  // Drawn back to front: the sheet feeding in, the grey body, then the sheet coming out in front.
  Page(p, QRectF(7, 2.5, 10, 8));
  p.setPen(QPen(kInk, 1.4));
  p.setBrush(QColor(0xb0, 0xbe, 0xc5));
  p.drawRoundedRect(QRectF(3, 9.5, 18, 8), 2, 2);
  p.setBrush(kPaper);
  p.drawRect(QRectF(7, 14.5, 10, 7));
}

}  // namespace

QIcon ShellIcon(TShellIcon icon) {
  switch (icon) {
    case TShellIcon::New:
      return Draw([](QPainter& p) {
        Page(p, QRectF(4, 2.5, 16, 19));
        p.setPen(QPen(kUpper, 2.4, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(QPointF(7, 13), QPointF(13, 13));
        Triangle(p, 12.5, 9.5, 5, 7, true, kUpper);
      });
    case TShellIcon::Open:
      return Draw([](QPainter& p) {
        p.setPen(QPen(kInk, 1.4));
        p.setBrush(QColor(0xff, 0xd5, 0x4f));
        p.drawRect(QRectF(2.5, 5.5, 8, 3));
        p.drawRect(QRectF(2.5, 7.5, 19, 13));
      });
    case TShellIcon::Save:
      return Draw([](QPainter& p) {
        p.setPen(QPen(kInk, 1.4));
        p.setBrush(QColor(0x54, 0x6e, 0x7a));
        p.drawRoundedRect(QRectF(3, 3, 18, 18), 2, 2);
        p.setBrush(kPaper);
        p.drawRect(QRectF(6.5, 3, 11, 7));
        p.drawRect(QRectF(6, 13.5, 12, 7.5));
      });
    case TShellIcon::Help:
      return Draw([](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x19, 0x76, 0xd2));
        p.drawEllipse(QRectF(2.5, 2.5, 19, 19));
        QFont font = p.font();
        font.setBold(true);
        font.setPixelSize(15);
        p.setFont(font);
        p.setPen(Qt::white);
        p.drawText(QRectF(2.5, 2.5, 19, 19), Qt::AlignCenter, QStringLiteral("?"));
      });
  }
  // Reached only for a value outside the listed cases.
  return {};
}

QIcon CommandIcon(TDocIcon icon) {
  using I = TDocIcon;
  switch (icon) {
    case I::Print:
      return Draw(Printer);
    case I::PrintPreview:
      return Draw([](QPainter& p) {
        Page(p, QRectF(3, 2.5, 13, 18));
        Lens(p, 13, 13, 4.5);
      });
    case I::Find:
      return Draw([](QPainter& p) { Lens(p, 10, 10, 6); });
    case I::ToTheBeginning:
      return Draw([](QPainter& p) {
        Bar(p, 3, kInk);
        Triangle(p, 6, 6, 7, 12, false, kInk);
        Triangle(p, 13, 6, 7, 12, false, kInk);
      });
    case I::JumpBackward:
      return Draw([](QPainter& p) {
        Triangle(p, 4, 6, 8, 12, false, kInk);
        Triangle(p, 12, 6, 8, 12, false, kInk);
      });
    case I::StepBackward:
      return Draw([](QPainter& p) { Triangle(p, 7, 6, 9, 12, false, kInk); });
    case I::ToTheMiddle:
      return Draw([](QPainter& p) {
        Triangle(p, 2, 6, 7.5, 12, true, kInk);
        Bar(p, 10.75, kInk);
        Triangle(p, 14.5, 6, 7.5, 12, false, kInk);
      });
    case I::StepForward:
      return Draw([](QPainter& p) { Triangle(p, 8, 6, 9, 12, true, kInk); });
    case I::JumpForward:
      return Draw([](QPainter& p) {
        Triangle(p, 4, 6, 8, 12, true, kInk);
        Triangle(p, 12, 6, 8, 12, true, kInk);
      });
    case I::ToTheEnd:
      return Draw([](QPainter& p) {
        Triangle(p, 4, 6, 7, 12, true, kInk);
        Triangle(p, 11, 6, 7, 12, true, kInk);
        Bar(p, 18.5, kInk);
      });
    case I::MoveToUpper:
    case I::MoveToLower:
      // Both cases share one lambda: the captured icon picks both the direction and the colour.
      return Draw([icon](QPainter& p) {
        Primer(p, 7, icon == I::MoveToUpper, icon == I::MoveToUpper ? kUpper : kLower);
        Target(p, icon == I::MoveToUpper ? kUpper : kLower);
      });
    case I::EraseUpper:
    case I::EraseLower:
      return Draw([icon](QPainter& p) {
        Primer(p, 7, icon == I::EraseUpper, icon == I::EraseUpper ? kUpper : kLower);
        Cross(p);
      });
    case I::FixUpper:
    case I::FixLower:
    case I::FixCustom:
      return Draw([icon](QPainter& p) {
        // FixCustom also points right, since only FixLower turns left.
        Primer(p, 7, icon != I::FixLower,
               icon == I::FixUpper   ? kUpper
               : icon == I::FixLower ? kLower
                                     : kCustom);
        Pin(p);
      });
    case I::ExportUpper:
    case I::ExportLower:
      return Draw([icon](QPainter& p) {
        Primer(p, 7, icon == I::ExportUpper, icon == I::ExportUpper ? kUpper : kLower);
        Export(p);
      });
    case I::None:
      // None draws nothing and returns an empty icon.
      break;
  }
  return {};
}

QIcon EditIcon(TEditIcon icon) {
  switch (icon) {
    case TEditIcon::Undo:
      return Draw([](QPainter& p) {
        p.setPen(QPen(kLower, 2.6, Qt::SolidLine, Qt::FlatCap));
        p.setBrush(Qt::NoBrush);
        QPainterPath path(QPointF(19, 19));
        // The curve ends at 8, 9, next to the left-pointing head at x 2.5 to 9.5.
        path.cubicTo(QPointF(21, 11), QPointF(15, 7), QPointF(8, 9));
        p.drawPath(path);
        Triangle(p, 2.5, 4.5, 7, 9, false, kLower);
      });
    case TEditIcon::Cut:
      return Draw([](QPainter& p) {
        p.setPen(QPen(kInk, 2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(7, 3), QPointF(14.5, 15));
        p.drawLine(QPointF(17, 3), QPointF(9.5, 15));
        p.setPen(QPen(kUpper, 2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(7.5, 17.5), 3.5, 3.5);
        p.drawEllipse(QPointF(16.5, 17.5), 3.5, 3.5);
      });
    case TEditIcon::Copy:
      return Draw([](QPainter& p) {
        p.setPen(QPen(kInk, 1.4));
        p.setBrush(kPaper);
        p.drawRect(QRectF(3.5, 2.5, 11, 14));
        p.drawRect(QRectF(9.5, 7.5, 11, 14));
      });
    case TEditIcon::Paste:
      return Draw([](QPainter& p) {
        p.setPen(QPen(kInk, 1.4));
        p.setBrush(QColor(0xa1, 0x88, 0x7f));
        p.drawRoundedRect(QRectF(3.5, 4, 15, 18), 2, 2);
        p.setBrush(kInk);
        p.drawRect(QRectF(7.5, 2.5, 7, 3.5));
        p.setBrush(kPaper);
        p.drawRect(QRectF(10.5, 9.5, 10, 12));
      });
    case TEditIcon::Close:
      return Draw([](QPainter& p) {
        p.setPen(QPen(kUpper, 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(6, 6), QPointF(18, 18));
        p.drawLine(QPointF(18, 6), QPointF(6, 18));
      });
  }
  return {};
}

QIcon SequenceIcon(TSequenceIcon icon) {
  const auto letters = [](const QString& text, const QColor& color) {
    return Draw([text, color](QPainter& p) {
      QFont font = p.font();
      font.setBold(true);
      // More than two characters get the smaller 10-pixel font; "acg", "ACG" and "A|T" all have
      // three.
      font.setPixelSize(text.size() > 2 ? 10 : 13);
      p.setFont(font);
      p.setPen(color);
      p.drawText(QRectF(0, 0, 24, 24), Qt::AlignCenter, text);
    });
  };
  switch (icon) {
    case TSequenceIcon::LowerCase:
      return letters(QStringLiteral("acg"), kInk);
    case TSequenceIcon::UpperCase:
      return letters(QStringLiteral("ACG"), kInk);
    case TSequenceIcon::Reverse:
      return Draw([](QPainter& p) {
        p.setPen(QPen(kLower, 2, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(QPointF(8, 8), QPointF(21, 8));
        Triangle(p, 2, 4, 7, 8, false, kLower);
        p.setPen(QPen(kUpper, 2, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(QPointF(3, 16), QPointF(16, 16));
        Triangle(p, 15, 12, 7, 8, true, kUpper);
      });
    case TSequenceIcon::Complement:
      return letters(QStringLiteral("A|T"), kCustom);
    case TSequenceIcon::Cancel:
      // Cancel reuses the Close cross.
      return EditIcon(TEditIcon::Close);
    case TSequenceIcon::Accept:
      return Draw([](QPainter& p) {
        p.setPen(QPen(kCustom, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        QPainterPath tick(QPointF(4, 13));
        tick.lineTo(QPointF(10, 19));
        tick.lineTo(QPointF(20, 5));
        p.drawPath(tick);
      });
  }
  return {};
}

}  // namespace vardelo
