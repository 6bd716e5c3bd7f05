#pragma once
// One stone on its own, drawn by the field painter exactly as the game draws
// it: the configuration dialog's preview of the stone being edited.

#include <QImage>
#include <cstdint>

#include "config/ui/cfg_stone_preview.h"

namespace pebble::ui {

// width + 1 by height + 1 pixels with its frame; the texture from textureSeed.
QImage DrawLoneStone(const StoneLook& look, std::uint64_t textureSeed, double devicePixelRatio);

}  // namespace pebble::ui
