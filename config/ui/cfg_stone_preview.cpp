#include "config/ui/cfg_stone_preview.h"

#include <QPainter>
#include <algorithm>
#include <chrono>
#include <utility>

namespace pebble::ui {

CfgStonePreview::CfgStonePreview(StoneDrawer draw, QWidget* parent)
    : QWidget(parent),
      draw_(std::move(draw)),
      textureSeed_(static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count())) {
  // Room for the largest stone, so the dialog does not jump while it grows.
  setFixedSize(sizeHint());
  Render();
}

QSize CfgStonePreview::sizeHint() const { return {kMaxStonePixels + 1, kMaxStonePixels + 1}; }

void CfgStonePreview::SetLook(const Look& look) {
  look_ = look;
  look_.width = std::clamp(look_.width, 1, kMaxStonePixels);
  look_.height = std::clamp(look_.height, 1, kMaxStonePixels);
  Render();
  update();
}

// The same seed every time: the texture tile stays while the size changes.
void CfgStonePreview::Render() { stone_ = draw_(look_, textureSeed_, devicePixelRatio()); }

void CfgStonePreview::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawImage(QPoint(0, 0), stone_);
}

}  // namespace pebble::ui
