#pragma once
// One stone as the game would draw it with the settings being edited: its size,
// its colour, textured or plain, with or without its trace line.

#include <QImage>
#include <QWidget>
#include <cstdint>
#include <functional>

#include "config/game_settings.h"

namespace pebble::ui {

struct StoneLook {
  int width = 20, height = 21;
  ColorValue color = 0x0000FF;
  bool textured = true;
  bool traceOutline = true;
  bool symbols = false;
  StoneColorTable colors = kClassicPalette;  // the symbol follows the colour's entry
};

// Draws one stone as the game draws it: width + 1 by height + 1 pixels with
// its frame, the texture from textureSeed. The game's painter sits in a layer
// above the settings, so the main window hands it in.
using StoneDrawer = std::function<QImage(const StoneLook& look, std::uint64_t textureSeed, double devicePixelRatio)>;

class CfgStonePreview : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kMaxStonePixels = 50;
  using Look = StoneLook;

  explicit CfgStonePreview(StoneDrawer draw, QWidget* parent = nullptr);
  void SetLook(const Look& look);
  // The stone with its frame: width + 1 by height + 1 pixels.
  const QImage& Stone() const { return stone_; }

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void Render();

  StoneDrawer draw_;
  Look look_;
  QImage stone_;
  std::uint64_t textureSeed_;
};

}  // namespace pebble::ui
