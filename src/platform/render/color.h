#pragma once

// The colour type is shared by the scene graph and the renderer.
#include "platform/scene/color.h"
