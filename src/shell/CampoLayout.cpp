#include "shell/CampoLayout.h"

#include "shell/Consulta.h"
#include "shell/FuncoesTce.h"

CampoLayout CampoLayout::fixo(int largura, const QString &texto)
{
    return {largura, [texto](const Consulta &) { return texto; }};
}

CampoLayout CampoLayout::texto(int largura, const QString &coluna)
{
    return {largura, [coluna](const Consulta &q) { return TiraQuebras(LimpaTexto(q.texto(coluna))); }};
}

CampoLayout CampoLayout::codigo(int largura, const QString &coluna)
{
    return {largura, [largura, coluna](const Consulta &q) { return CodigoNumerico(q.texto(coluna), largura); }};
}

CampoLayout CampoLayout::valor(int largura, const QString &coluna)
{
    return {largura, [largura, coluna](const Consulta &q) { return CampoValor(largura, q.moeda(coluna)); }};
}

CampoLayout CampoLayout::valorComSinal(int largura, const QString &coluna)
{
    return {largura, [largura, coluna](const Consulta &q) { return CampoValorComSinal(largura, q.moeda(coluna)); }};
}

CampoLayout CampoLayout::data(int largura, const QString &coluna)
{
    return {largura, [coluna](const Consulta &q) { return DataSagres(q.data(coluna)); }};
}

CampoLayout CampoLayout::coluna(int largura, const QString &coluna)
{
    return {largura, [coluna](const Consulta &q) { return q.texto(coluna); }};
}

CampoLayout CampoLayout::zeros()
{
    return fixo(6, QStringLiteral("000000"));
}

CampoLayout CampoLayout::unidade(const QString &coluna)
{
    return {10, [coluna](const Consulta &q) { return ZerosEsquerda(q.texto(coluna), 10); }};
}

CampoLayout CampoLayout::regraPropria(int largura, Regra regra)
{
    return {largura, std::move(regra)};
}

CampoLayout CampoLayout::semCorte(int largura, Regra regra)
{
    return {largura, std::move(regra), false};
}

CampoLayout CampoLayout::valorSinal(std::function<Moeda(const Consulta &)> valor)
{
    return semCorte(18, [valor = std::move(valor)](const Consulta &q) { return ValorSinal(valor(q)); });
}

CampoLayout CampoLayout::valorSinal(const QString &coluna)
{
    return valorSinal([coluna](const Consulta &q) { return q.moeda(coluna); });
}

QString MontaRegistro(const LayoutRegistro &layout, const Consulta &linha)
{
    return MontaRegistro(layout, linha, {});
}

QString MontaRegistro(const LayoutRegistro &layout, const Consulta &linha, const AvisoExcesso &excede)
{
    QString registro;
    registro.reserve(LarguraRegistro(layout));
    int numero = 0;
    for (const CampoLayout &campo : layout) {
        ++numero;
        const QString valor = campo.regra(linha);
        // A field that is never cut (a signed amount) cannot exceed.
        if (excede && campo.corta && valor.size() > campo.largura)
            excede(numero, valor, campo.largura);
        registro += campo.corta ? PreencheTexto(campo.largura, valor) : valor.leftJustified(campo.largura, QLatin1Char(' '));
    }
    // A record is one line: a line break, tab or other control character
    // that a text of the database carries becomes a space, in its place.
    for (QChar &c : registro)
        if (c.category() == QChar::Other_Control)
            c = QLatin1Char(' ');
    return registro;
}

int LarguraRegistro(const LayoutRegistro &layout)
{
    int total = 0;
    for (const CampoLayout &campo : layout)
        total += campo.largura;
    return total;
}
