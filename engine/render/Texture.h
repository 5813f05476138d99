#pragma once
// Texture lives in engine/image (pictures as pixels need no GPU, so the interface and video
// modules use them without the renderer); this include keeps working for the renderer's users.
#include "engine/image/Texture.h"
