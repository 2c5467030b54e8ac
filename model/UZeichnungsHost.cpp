/*
 * Holds one unowned host pointer, null until a host is set.
 */
#include "model/UZeichnungsHost.h"

namespace {
IZeichnungsHost* gHost = nullptr;
}

IZeichnungsHost* ZeichnungsHost()
{
    return gHost;
}

void SetZeichnungsHost(IZeichnungsHost* Host)
{
    gHost = Host;
}
