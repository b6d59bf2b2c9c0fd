#pragma once

#include <QColor>

namespace vardelo {

class TPrimerMolInfo;

// What the Graph page reads from its document window and asks of it. The names are the window's
// own, so the window can implement this directly; tests use a plain fake.
class TGraphHost {
 public:
  virtual ~TGraphHost() = default;

  virtual TPrimerMolInfo& Mol() = 0;
  // (window width div BaseWidth) + 1 < SeqLength; graph, strip, ruler and hints need it.
  virtual bool SequenceDisplayable() const = 0;
  virtual int FirstVisibleBase() const = 0;
  virtual int LastVisibleBase() const = 0;
  // The highlighted range; SelStart 0 means none.
  virtual int SelStart() const = 0;
  virtual int SelLength() const = 0;
  virtual void SetSelection(int start, int length) = 0;
  virtual int MouseBase() const = 0;
  // MouseBase, MouseX (snapped to its column) and MouseY after a tracked move; the window
  // refreshes its status bar.
  virtual void SetMousePosition(int base, int x, int y) = 0;
  virtual QColor UpperColor() const = 0;
  virtual QColor LowerColor() const = 0;

  // Requests; each applies the window's own rules (fixed primers, 15-base minimum, clamping).
  virtual void PlaceUpperPrimer(int start, int length) = 0;
  virtual void PlaceLowerPrimer(int leftmost, int length) = 0;
  // The scroll bar clamps the position.
  virtual void SetScrollPosition(int position) = 0;
  // The search region fields of the parameter panel from a highlighted range of `width` from `start`.
  virtual void SetSearchRegion(int start, int width) = 0;
};

}  // namespace vardelo
