#pragma once

#include <QString>

class ConexaoFirebird;

// The funding-source (vínculo) filter of the annex list: whether a group,
// or a group and code, begins some link of VINGRUPO / VINCODIGO. The typed
// text is bound as a LIKE pattern with its "%", "_" and "\" taken literally.
namespace VinculoRelatorio {

bool existeGrupo(ConexaoFirebird &conexao, const QString &grupo);
bool existeCodigo(ConexaoFirebird &conexao, const QString &grupo, const QString &codigo);

// "Não existem vinculos iniciando com " + grupo
QString mensagemGrupo(const QString &grupo);
// "Não existem vinculos iniciando com grupo "G" and subgrupo iniciando com "C""
QString mensagemCodigo(const QString &grupo, const QString &codigo);

}
