/*
 * Implements the shared register window: a body the subclass fills above a row of navigation and
 * command buttons, with controls bound to fields of cds through liga(). mostraCampos() copies the
 * current row into the bound controls and gravaCampos() copies them back, converting dates,
 * digit-only text, integers, combo codes and tick boxes. Command buttons run through protege() so
 * that a std::exception reaches the application's handler. Navigation walks m_navega, a read-only
 * query of every CODIGO of the table in order, and each step reopens cds on the chosen code
 * through abreRegistro().
 */
#include "registers/ui/JanelaCadastro.h"

#include "shell/Ajuda.h"
#include "shell/Consulta.h"
#include "shell/Dialogo.h"
#include "shell/ErroLumar.h"
#include "shell/Tdm.h"
#include "shell/TratadorExcecao.h"
#include "shell/ui/ControlesJanela.h"
#include "shell/ui/JanelaAjuda.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// True for any letter or digit; a text of only mask separators, placeholders or spaces, such as
// "__/__/____", has none.
bool temDigito(const QString &texto)
{
    for (QChar c : texto)
        if (c.isLetterOrNumber())
            return true;
    return false;
}

// Keeps only the ASCII digits: "123.456-78" gives "12345678".
QString soDigitos(const QString &texto)
{
    QString r;
    for (QChar c : texto)
        if (c >= u'0' && c <= u'9')
            r += c;
    return r;
}

}

JanelaCadastro::JanelaCadastro(const QString &classe, const QString &titulo, ConjuntoDados &conjunto,
                               const QString &tabela, QWidget *pai)
    : QDialog(pai),
      cds(conjunto),
      btnInserir(new QPushButton(QStringLiteral("&Inserir"), this)),
      btnAlterar(new QPushButton(QStringLiteral("&Alterar"), this)),
      btnExcluir(new QPushButton(QStringLiteral("&Excluir"), this)),
      btnOK(new QPushButton(QStringLiteral("&Ok"), this)),
      btncancelar(new QPushButton(QStringLiteral("&Cancelar"), this)),
      btnVoltar(new QPushButton(QStringLiteral("&Voltar"), this)),
      btnAjuda(new QPushButton(QStringLiteral("Aj&uda"), this)),
      btnPrimeiro(new QPushButton(QStringLiteral("|<"), this)),
      btnAnterior(new QPushButton(QStringLiteral("<"), this)),
      btnProximo(new QPushButton(QStringLiteral(">"), this)),
      btnUltimo(new QPushButton(QStringLiteral(">|"), this)),
      m_tabela(tabela),
      m_classe(classe),
      m_navega(QStringLiteral("cdsNavega"), Tdm::dm().Conexao,
               QStringLiteral("SELECT CODIGO FROM %1 ORDER BY CODIGO").arg(tabela))
{
    // The object name is classe without its first character.
    setObjectName(classe.mid(1));
    setWindowTitle(titulo);
    m_navega.defineSomenteLeitura(true);

    const QList<std::pair<QPushButton *, const char *>> nomes{
        {btnInserir, "btnInserir"}, {btnAlterar, "btnAlterar"}, {btnExcluir, "btnExcluir"},
        {btnOK, "btnOK"},           {btncancelar, "btncancelar"}, {btnVoltar, "btnVoltar"},
        {btnAjuda, "btnAjuda"},     {btnPrimeiro, "btnPrimeiro"}, {btnAnterior, "btnAnterior"},
        {btnProximo, "btnProximo"}, {btnUltimo, "btnUltimo"}};
    for (const auto &[botao, nome] : nomes) {
        botao->setObjectName(QLatin1String(nome));
        // Enter moves between the fields; it never presses a button.
        botao->setAutoDefault(false);
    }
    btnPrimeiro->setToolTip(QStringLiteral("Primeiro"));
    btnAnterior->setToolTip(QStringLiteral("Anterior"));
    btnProximo->setToolTip(QStringLiteral("Próximo"));
    btnUltimo->setToolTip(QStringLiteral("Último"));
    for (QPushButton *b : {btnPrimeiro, btnAnterior, btnProximo, btnUltimo})
        b->setFixedWidth(34);

    m_corpo = new QVBoxLayout;
    auto *botoes = new QHBoxLayout;
    m_botoes = botoes;
    for (QPushButton *b : {btnPrimeiro, btnAnterior, btnProximo, btnUltimo})
        botoes->addWidget(b);
    botoes->addSpacing(12);
    for (QPushButton *b : {btnInserir, btnAlterar, btnExcluir, btnOK, btncancelar})
        botoes->addWidget(b);
    botoes->addStretch();
    botoes->addWidget(btnAjuda);
    botoes->addWidget(btnVoltar);
    auto *layout = new QVBoxLayout(this);
    // Stretch factor 1 gives the body all extra height; the button row keeps its own.
    layout->addLayout(m_corpo, 1);
    layout->addLayout(botoes);

    // Command buttons go through protege(); the navigation buttons need not, because navega()
    // catches every std::exception but EncerrarPrograma itself.
    connect(btnInserir, &QPushButton::clicked, this, [this] { protege([this] { Inserir(); }); });
    connect(btnAlterar, &QPushButton::clicked, this, [this] { protege([this] { Alterar(); }); });
    connect(btnOK, &QPushButton::clicked, this, [this] { protege([this] { Ok(); }); });
    connect(btncancelar, &QPushButton::clicked, this, [this] { protege([this] { Cancelar(); }); });
    // Closing through reject() reaches done(), which clears the datasets.
    connect(btnVoltar, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnAjuda, &QPushButton::clicked, this, [this] { AbreAjuda(Ajuda::topico(m_classe)); });
    connect(btnPrimeiro, &QPushButton::clicked, this, [this] { Primeiro(); });
    connect(btnAnterior, &QPushButton::clicked, this, [this] { Anterior(); });
    connect(btnProximo, &QPushButton::clicked, this, [this] { Proximo(); });
    connect(btnUltimo, &QPushButton::clicked, this, [this] { Ultimo(); });
}

JanelaCadastro::~JanelaCadastro()
{
    // The window leaves the dataset closed and without pending changes, as done() also does.
    cds.descarta();
    cds.fecha();
}

void JanelaCadastro::protege(const std::function<void()> &acao)
{
    try {
        acao();
    } catch (const std::exception &e) {
        // When AppException returns false, the exit with code 1 is queued on qApp and runs from
        // the event loop after this handler has returned.
        if (!AppException(e))
            QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(1); });
    }
}

// ---- controls and fields

QLineEdit *JanelaCadastro::novaCaixa(const QString &nome, int largura)
{
    auto *caixa = new QLineEdit(this);
    caixa->setObjectName(nome);
    // Zero leaves QLineEdit's default maximum length; otherwise it caps the characters typed.
    if (largura > 0)
        caixa->setMaxLength(largura);
    return caixa;
}

QLineEdit *JanelaCadastro::novaData(const QString &nome)
{
    auto *caixa = novaCaixa(nome, 0);
    // Each 9 takes a digit or stays blank, shown as '_'; the width fits one character more than
    // the mask plus 16 pixels.
    caixa->setInputMask(QStringLiteral("99/99/9999;_"));
    caixa->setMaximumWidth(caixa->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 16);
    return caixa;
}

void JanelaCadastro::liga(QWidget *controle, const QString &campo, Tipo tipo)
{
    // Bindings keep the order of the calls; mostraCampos() and gravaCampos() walk them in that
    // order, and a field may have several controls.
    m_ligacoes.append({controle, campo, tipo});
    if (tipo == Tipo::Inteiro) {
        if (auto *caixa = qobject_cast<QLineEdit *>(controle))
            caixa->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,9}")), caixa));
    }
    if (tipo == Tipo::Marca) {
        auto *marca = qobject_cast<QCheckBox *>(controle);
        // The index is captured, not a reference, because later liga() calls may make m_ligacoes
        // reallocate.
        const int i = int(m_ligacoes.size()) - 1;
        connect(marca, &QCheckBox::clicked, this, [this, i] { m_ligacoes[i].mexido = true; });
    }
}

void JanelaCadastro::navegaComTeclas(QWidget *controle)
{
    m_comTeclas.append(controle);
    controle->installEventFilter(this);
}

void JanelaCadastro::mostraValor(const QString &campo, const QVariant &valor)
{
    for (Ligacao &l : m_ligacoes) {
        // Case-insensitive, and every binding of that field is updated.
        if (l.campo.compare(campo, Qt::CaseInsensitive) != 0)
            continue;
        if (auto *caixa = qobject_cast<QLineEdit *>(l.controle)) {
            if (l.tipo == Tipo::Data)
                caixa->setText(valor.toDate().isValid() ? valor.toDate().toString(QStringLiteral("dd/MM/yyyy")) : QString());
            else
                caixa->setText(ConjuntoDados::textoDoValor(valor));
            // Cursor at the start so a long text shows its beginning.
            caixa->setCursorPosition(0);
        } else if (auto *lista = qobject_cast<QComboBox *>(l.controle)) {
            // The item whose data equals the value as text; no match or a null value leaves
            // nothing chosen.
            lista->setCurrentIndex(valor.isValid() ? lista->findData(valor.toString()) : -1);
        } else if (auto *marca = qobject_cast<QCheckBox *>(l.controle)) {
            // Ticked only for "N"; mexido is cleared so an untouched box writes nothing back.
            marca->setChecked(valor.toString() == QLatin1String("N"));
            l.mexido = false;
        }
    }
}

void JanelaCadastro::mostraCampos()
{
    const bool temRegistro = cds.aberto() && cds.linhaAtual() >= 0;
    for (const Ligacao &l : std::as_const(m_ligacoes))
        mostraValor(l.campo, temRegistro ? cds.valor(l.campo) : QVariant());
    camposMostrados();
}

bool JanelaCadastro::gravaCampos()
{
    for (const Ligacao &l : std::as_const(m_ligacoes)) {
        if (auto *caixa = qobject_cast<QLineEdit *>(l.controle)) {
            // Read-only boxes are skipped, so fields only shown keep the dataset's value.
            if (caixa->isReadOnly())
                continue;
            const QString texto = caixa->text();
            switch (l.tipo) {
            case Tipo::Data: {
                // An unfilled mask has no digit, so an empty date is written as null rather than
                // refused.
                if (!temDigito(texto)) {
                    cds.defineValor(l.campo, QVariant());
                    break;
                }
                const QDate d = QDate::fromString(texto, QStringLiteral("dd/MM/yyyy"));
                // A full mask that is no real date stops gravaCampos() at once; fields before it
                // in m_ligacoes are already written into the row.
                if (!d.isValid()) {
                    Dialogo::atual().mensagem(QStringLiteral("Data inválida, favor redigitá-la."),
                                              QStringLiteral("Atenção"));
                    caixa->setFocus();
                    return false;
                }
                cds.defineValor(l.campo, d);
                break;
            }
            case Tipo::Digitos:
                cds.defineValor(l.campo, soDigitos(texto).isEmpty() ? QVariant() : QVariant(soDigitos(texto)));
                break;
            case Tipo::Inteiro:
                // Blank becomes null; otherwise the trimmed digits as a 64-bit integer.
                cds.defineValor(l.campo, texto.trimmed().isEmpty() ? QVariant() : QVariant(texto.trimmed().toLongLong()));
                break;
            default:
                // Texto keeps the trimmed text, or null when it holds no letter or digit, as a
                // phone mask left as "(  )    -    ".
                cds.defineValor(l.campo, temDigito(texto) ? QVariant(texto.trimmed()) : QVariant());
                break;
            }
        } else if (auto *lista = qobject_cast<QComboBox *>(l.controle)) {
            cds.defineValor(l.campo, lista->currentIndex() < 0 ? QVariant() : lista->currentData());
        } else if (auto *marca = qobject_cast<QCheckBox *>(l.controle)) {
            // A box never clicked writes nothing, so the field keeps its stored value whatever it
            // was.
            if (l.mexido)
                cds.defineValor(l.campo, marca->isChecked() ? QStringLiteral("N") : QStringLiteral("S"));
        }
    }
    return true;
}

// ---- modes

bool JanelaCadastro::editando() const
{
    // Any state other than Navegando counts as editing, inserting included.
    return cds.aberto() && cds.estado() != ConjuntoDados::Estado::Navegando;
}

qint64 JanelaCadastro::codigoAberto() const
{
    // Also -1 when CODIGO is null, as on a row being inserted.
    if (!cds.aberto() || cds.linhaAtual() < 0 || cds.nulo(QStringLiteral("CODIGO")))
        return -1;
    return cds.inteiro(QStringLiteral("CODIGO"));
}

void JanelaCadastro::modoMudou(bool edicao)
{
    Q_UNUSED(edicao);
}

void JanelaCadastro::modoConsulta()
{
    ModoConsulta(this);
    btnAjuda->setEnabled(true);
    // The hook runs last, after help was enabled or disabled, so subclasses see the buttons in
    // their final state.
    modoMudou(false);
}

void JanelaCadastro::modoEdicao()
{
    ModoEdicao(this);
    btnAjuda->setEnabled(false);
    modoMudou(true);
}

void JanelaCadastro::abreRegistro(qint64 codigo)
{
    // The parameter is set while cds is closed, then the query is run again for that code.
    cds.fecha();
    cds.parametro(QStringLiteral("CODIGO"), codigo);
    cds.abre();
    mostraCampos();
    modoConsulta();
}

// ---- commands

void JanelaCadastro::Inserir()
{
    // Edit mode first, then cds reopened with CODIGO 0 and given a new row, whose values
    // mostraCampos() shows.
    modoEdicao();
    cds.fecha();
    cds.parametro(QStringLiteral("CODIGO"), 0);
    cds.abre();
    cds.insere();
    mostraCampos();
    focoEdicao()->setFocus();
}

void JanelaCadastro::Alterar()
{
    // Nothing to edit without an open record.
    if (!cds.aberto() || cds.linhaAtual() < 0)
        return;
    modoEdicao();
    cds.edita();
    focoEdicao()->setFocus();
}

bool JanelaCadastro::salva()
{
    try {
        // A post refusal was already shown by the data module; an apply refusal is shown below
        // except for cdsAGENTE. EncerrarPrograma always propagates from either stage.
        cds.posta();
    } catch (const EncerrarPrograma &) {
        throw;
    } catch (const ErroLumar &) {
        return false; // the data module has shown it (a required field)
    }
    try {
        cds.aplica();
    } catch (const EncerrarPrograma &) {
        throw;
    } catch (const ErroLumar &erro) {
        // The agents' dataset shows a refused row itself; the others are
        // shown here, so that a refusal never passes for a success.
        if (&cds != &Tdm::dm().cdsAGENTE)
            Tdm::dm().TrataErroBanco(erro.mensagem());
        return false;
    }
    return true;
}

bool JanelaCadastro::excluiRegistro()
{
    cds.exclui();
    // A refused delete leaves the record open and shown again; on success cds is closed, so
    // mostraCampos() blanks the controls.
    const bool ok = salva();
    if (ok)
        cds.fecha();
    mostraCampos();
    return ok;
}

qint64 JanelaCadastro::codigoNovo()
{
    // The database gives a new row a code above every code of the table, so
    // the newest row with the values just written is the one.
    QStringList condicoes;
    QVariantList valores;
    for (const QString &campo : camposDoNovo()) {
        // IS NOT DISTINCT FROM lets a null value match a null column, which = would not:
        // camposDoNovo() of {NOME, CPF} gives "WHERE NOME IS NOT DISTINCT FROM ? AND CPF IS NOT
        // DISTINCT FROM ?".
        condicoes << campo + QStringLiteral(" IS NOT DISTINCT FROM ?");
        valores << cds.valor(campo);
    }
    Consulta c(Tdm::dm().Conexao, QStringLiteral("SELECT MAX(CODIGO) FROM ") + m_tabela + QStringLiteral(" WHERE ")
                                      + condicoes.join(QStringLiteral(" AND ")));
    for (int i = 0; i < valores.size(); ++i)
        c.parametro(i, valores[i]);
    c.abre();
    // No row, or a null MAX when nothing matched, gives -1.
    const qint64 codigo = c.proximo() && !c.nulo(0) ? c.inteiro(0) : -1;
    c.fecha();
    return codigo;
}

void JanelaCadastro::Ok()
{
    if (!editando())
        return;
    // A refusal by valida() or gravaCampos() leaves the window in edit mode with nothing posted.
    if (!valida() || !gravaCampos())
        return;
    // Decided before salva(), while the state still says Inserindo; an edited row without a
    // positive code also counts as new.
    const bool novo = cds.estado() == ConjuntoDados::Estado::Inserindo || codigoAberto() <= 0;
    if (!salva()) {
        // The refused rows stay pending and the window in edit mode: "&Ok"
        // tries them again, "&Cancelar" drops them.
        if (cds.linhaAtual() >= 0)
            cds.edita();
        return;
    }
    // The new code is looked up after the apply. When none is found the record is not reopened,
    // but the window still returns to browse mode.
    const qint64 codigo = novo ? codigoNovo() : codigoAberto();
    reabreLista();
    if (codigo >= 0)
        abreRegistro(codigo);
    modoConsulta();
}

void JanelaCadastro::Cancelar()
{
    // Ends the edit and then drops every pending change, so the controls show the row as stored.
    cds.cancela();
    cds.descarta();
    mostraCampos();
    modoConsulta();
}

// ---- navigation

void JanelaCadastro::navega(const std::function<void(ConjuntoDados &)> &passo, bool recarrega)
{
    try {
        // The code list is read again for first and last, and otherwise only when closed, so next
        // and previous use the list as last read.
        if (recarrega || !m_navega.aberto()) {
            m_navega.fecha();
            m_navega.abre();
        }
        passo(m_navega);
        // A step that leaves no current row, as on an empty table, opens nothing and the shown
        // record stays.
        if (m_navega.linhaAtual() >= 0)
            abreRegistro(m_navega.inteiro(QStringLiteral("CODIGO")));
    } catch (const EncerrarPrograma &) {
        throw;
    } catch (const std::exception &) {
        // Every other error, ErroLumar included, gets the same generic message.
        Dialogo::atual().mensagem(QStringLiteral("Erro ao Abrir o Registro!"), QStringLiteral("Erro"), Icone::Erro);
    }
}

void JanelaCadastro::Primeiro()
{
    navega([](ConjuntoDados &n) { n.primeiro(); }, true);
}

void JanelaCadastro::Ultimo()
{
    navega([](ConjuntoDados &n) {
        // Empty table: no move.
        if (!n.vazio())
            n.posiciona(n.registros() - 1);
    }, true);
}

void JanelaCadastro::Anterior()
{
    const qint64 codigo = codigoAberto();
    navega([codigo](ConjuntoDados &n) {
        // Steps back one from the shown code; at the first row it stays. With no record shown, or
        // a code not in the list (inserted after the list was read), it goes to the first.
        if (codigo >= 0 && n.localiza(QStringLiteral("CODIGO"), codigo)) {
            if (n.linhaAtual() > 0)
                n.posiciona(n.linhaAtual() - 1);
        } else {
            n.primeiro();
        }
    }, false);
}

void JanelaCadastro::Proximo()
{
    const qint64 codigo = codigoAberto();
    navega([codigo](ConjuntoDados &n) {
        // Steps forward one; at the last row it stays. A code missing from the list goes to the
        // first, as in Anterior().
        if (codigo >= 0 && n.localiza(QStringLiteral("CODIGO"), codigo)) {
            if (n.linhaAtual() + 1 < n.registros())
                n.posiciona(n.linhaAtual() + 1);
        } else {
            n.primeiro();
        }
    }, false);
}

// ---- keys and closing

bool JanelaCadastro::saiDoCampo(QWidget *controle)
{
    Q_UNUSED(controle);
    return true;
}

bool JanelaCadastro::eventFilter(QObject *objeto, QEvent *evento)
{
    // Only key presses on controls given to navegaComTeclas(); the arrows act only in line edits,
    // so combo boxes keep them for their items.
    if (evento->type() == QEvent::KeyPress && m_comTeclas.contains(objeto)) {
        auto *controle = static_cast<QWidget *>(objeto);
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        const bool enter = tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
        const bool setas = qobject_cast<QLineEdit *>(controle) && (tecla == Qt::Key_Down || tecla == Qt::Key_Up);
        if (enter || setas) {
            bool sai = false;
            // If saiDoCampo throws, sai stays false and the focus stays. The key is consumed
            // whether or not the focus moved.
            protege([&] { sai = saiDoCampo(controle); });
            if (sai) {
                if (tecla == Qt::Key_Up)
                    focusNextPrevChild(false);
                else
                    focusNextPrevChild(true);
            }
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void JanelaCadastro::done(int resultado)
{
    // Every close, accept or reject, drops cds's pending changes and closes both datasets before
    // the dialog finishes.
    cds.descarta();
    cds.fecha();
    m_navega.fecha();
    QDialog::done(resultado);
}
