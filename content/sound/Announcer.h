#pragma once
#include <vector>

#include "engine/audio/AudioClip.h"

namespace pb {
class Runtime;
}

// The announcer's spoken counts, one clip a die value (index value - 1), loaded from the WAV
// files made by content/sound/announcer/generate.sh. A missing or damaged file is replaced by a
// short rising chime with as many notes as the value, and logged once.
std::vector<pb::AudioClipPtr> AnnouncerCounts(pb::Runtime& runtime);
