// The version the main window's caption and the About box both show.
#pragma once

#include "viewer/window_texts.h"
