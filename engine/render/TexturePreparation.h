#pragma once
#include <functional>

namespace pb {

class Runtime;

// Makes the GPU-ready levels (TextureLevels) of every texture the active objects of the
// loaded scenes show: mesh materials, sprites, particles and interface images. No GL: the
// window build runs it on the thread that builds the first scene while the window opens,
// so that the first frame only has to hand the pixels to the driver. Textures changed
// afterwards are made again when they are uploaded.
// The textures are shared out among the program's workers (WorkerPool::Shared). With
// `worthIt`, stops as soon as it returns false (asked before each texture, from any of the
// threads).
void PrepareSceneTextures(Runtime& runtime, const std::function<bool()>& worthIt = {});

// Drops the levels made ahead that no upload has taken (textures of things the first frame
// did not show), so that they do not sit in memory beside the pixels until then.
void ReleasePreparedTextures(Runtime& runtime);

}  // namespace pb
