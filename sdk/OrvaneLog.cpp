#include "sdk/OrvaneLog.h"

void OrvaneLog::Init() {}
void OrvaneLog::Log(const std::string&, const Orvane::Pairs&) {}
