#include "shell/TratadorExcecao.h"

#include "shell/Dialogo.h"
#include "shell/ErroLumar.h"
#include "shell/Tdm.h"
#include "shell/TratamentoErro.h"

bool AppException(const std::exception &e)
{
    if (dynamic_cast<const EncerrarPrograma *>(&e))
        return false;
    const RespostaExcecao r = ClassificaExcecao(e);
    if (r.caixa)
        Dialogo::atual().mensagem(*r.caixa);
    if (r.reconectar && Tdm::existe()) {
        try {
            Tdm::dm().Conexao.desconecta();
        } catch (const std::exception &) {
            // the old attachment is gone with the network; it is dropped
        }
        try {
            Tdm::dm().Conexao.conecta();
        } catch (const EncerrarPrograma &) {
            return false;
        } catch (const std::exception &outra) {
            const RespostaExcecao r2 = ClassificaExcecao(outra);
            if (r2.caixa)
                Dialogo::atual().mensagem(*r2.caixa);
        }
    }
    return true;
}
