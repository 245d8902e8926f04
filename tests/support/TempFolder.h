#pragma once

#include "platform/TempFolder.h"
