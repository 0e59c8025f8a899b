#pragma once

class DemoEstado;

// Bank accounts of the demo year that the court's bank-account file refuses:
// opened in March without movement, each with one faulty datum, so that the
// export's error log shows the checks of that file.
class DemoContas
{
public:
    static void gravaContasComFalhas(DemoEstado &e);
};
