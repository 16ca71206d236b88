/*
 * The one link flag read outside the link; starts cleared.
 */
#include "link/link_state.h"

bool gReadSession = false;
