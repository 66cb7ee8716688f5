// Built in place of the device sink when SDL is not available.
#include "platform/zucsnd/sndsink.h"

const SNDSINKSTRUCT *const sndsdlsink = nullptr;

std::string sndsdlfault(void)
{
    return "";
}
