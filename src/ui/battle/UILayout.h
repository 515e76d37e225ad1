#pragma once
// The layout helpers live with the shared home widgets, which every screen module links.
#include "ui/home/UILayout.h"
