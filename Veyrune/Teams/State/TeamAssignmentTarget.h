#pragma once

#include "Veyrune/Models/ItemRef.h"

// The item a team is handed to.
using TeamAssignmentTarget = ItemRef;
