#pragma once

// Loads Qt's own Portuguese texts (standard buttons and dialogs, the
// command-line parser's messages) when they are installed; without them
// Qt's texts stay as they are.
void CarregaTraducoesQt();
