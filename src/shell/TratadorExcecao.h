#pragma once

#include <exception>

// The application exception handler: every error that no window caught ends
// here. Shows its translated box through Dialogo and, when the connection to
// the server was lost, opens the year's connection again. Returns false when
// the program must end (EncerrarPrograma).
bool AppException(const std::exception &e);
