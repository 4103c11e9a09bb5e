// The framework's VST 2.4 wrapper includes the interface under this path; Debian's free header set
// (fst-dev) provides it under pluginterfaces/fst.
#pragma once
#include <pluginterfaces/fst/aeffect.h>
