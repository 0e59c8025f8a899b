#include "DialogoGravador.h"
