// No text the user reads escapes the translation: Japanese literals, and the literals given to the
// calls that show text, go through translate() in every source of the program.
#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

namespace {

// The calls a literal inside of which is translated.
const std::set<QString> kTranslating{QStringLiteral("translate"), QStringLiteral("tr"), QStringLiteral("QT_TRANSLATE_NOOP"),
                                     QStringLiteral("QT_TR_NOOP"), QStringLiteral("QT_TRANSLATE_NOOP3"), QStringLiteral("TranslateInto")};

// The calls whose texts the user reads: window titles, captions, labels, boxes, menus, charts.
const std::set<QString> kShowing{
    QStringLiteral("setText"),      QStringLiteral("setWindowTitle"), QStringLiteral("setTitle"),
    QStringLiteral("setTitleText"), QStringLiteral("setToolTip"),     QStringLiteral("setStatusTip"),
    QStringLiteral("setWhatsThis"), QStringLiteral("setPlaceholderText"), QStringLiteral("setName"),
    QStringLiteral("addRow"),       QStringLiteral("addMenu"),        QStringLiteral("addAction"),
    QStringLiteral("QPushButton"),  QStringLiteral("QLabel"),         QStringLiteral("QMenu"),
    QStringLiteral("QAction"),      QStringLiteral("QGroupBox"),      QStringLiteral("QCheckBox"),
    QStringLiteral("QRadioButton"), QStringLiteral("ShowMessage"),    QStringLiteral("ShowErrorBox"),
    QStringLiteral("ShowWarning"),  QStringLiteral("information"),    QStringLiteral("warning"),
    QStringLiteral("critical"),     QStringLiteral("question"),       QStringLiteral("SetCaption"),
    QStringLiteral("setApplicationDescription"), QStringLiteral("SayLine"), QStringLiteral("PrintLine"),
    QStringLiteral("drawText"),
};

struct Literal {
    qsizetype at;   // the opening quote
    QString text;   // as written between the quotes
};

// The source with comments blanked and the insides of literals masked, so that only code is read
// when counting parentheses; the string literals themselves beside it.
QString CodeOnly(const QString& source, std::vector<Literal>& literals)
{
    QString code = source;
    enum { Code, LineComment, BlockComment, String, Char } state = Code;
    qsizetype opened = 0;
    for (qsizetype i = 0; i < source.size(); ++i) {
        const QChar c = source[i], next = i + 1 < source.size() ? source[i + 1] : QChar();
        switch (state) {
        case Code:
            if (c == u'/' && next == u'/')
                state = LineComment;
            else if (c == u'/' && next == u'*')
                state = BlockComment;
            else if (c == u'"')
                state = String, opened = i;
            else if (c == u'\'')
                state = Char;
            if (state == LineComment || state == BlockComment)
                code[i] = u' ';
            break;
        case LineComment:
            if (c == u'\n')
                state = Code;
            else
                code[i] = u' ';
            break;
        case BlockComment:
            if (c == u'*' && next == u'/') {
                code[i] = code[i + 1] = u' ';
                ++i;
                state = Code;
            } else if (c != u'\n') {
                code[i] = u' ';
            }
            break;
        case String:
        case Char:
            if (c == u'\\') {
                code[i] = u'_';
                if (i + 1 < source.size())
                    code[++i] = u'_';
            } else if (c == (state == String ? u'"' : u'\'')) {
                if (state == String)
                    literals.push_back({opened, source.mid(opened + 1, i - opened - 1)});
                state = Code;
            } else {
                code[i] = u'_';
            }
            break;
        }
    }
    return code;
}

// The names of the calls a literal at `at` lies inside, innermost first, within its statement.
QStringList EnclosingCalls(const QString& code, qsizetype at)
{
    QStringList calls;
    int depth = 0;
    for (qsizetype i = at - 1; i >= 0; --i) {
        const QChar c = code[i];
        if (depth == 0 && (c == u';' || c == u'{' || c == u'}'))
            break;
        if (c == u')') {
            ++depth;
        } else if (c == u'(') {
            if (depth > 0) {
                --depth;
                continue;
            }
            qsizetype end = i;
            while (end > 0 && code[end - 1].isSpace())
                --end;
            qsizetype begin = end;
            while (begin > 0 && (code[begin - 1].isLetterOrNumber() || code[begin - 1] == u'_'))
                --begin;
            calls << code.mid(begin, end - begin);
        }
    }
    return calls;
}

bool Intersects(const QStringList& calls, const std::set<QString>& names)
{
    for (const QString& call : calls)
        if (names.contains(call))
            return true;
    return false;
}

// The literals of `source` that the user would read untranslated.
QStringList Escapes(const QString& source)
{
    std::vector<Literal> literals;
    const QString code = CodeOnly(source, literals);
    static const QRegularExpression word(QStringLiteral("[A-Za-z]{2,}"));
    QStringList escapes;
    for (const Literal& literal : literals) {
        const QStringList calls = EnclosingCalls(code, literal.at);
        if (Intersects(calls, kTranslating))
            continue;
        bool japanese = false;
        for (const QChar c : literal.text)
            japanese = japanese || c.unicode() > 0x7f;
        // The program's name is a name in every language.
        const bool shownWords = literal.text.contains(word) && literal.text != QLatin1String("Photonwalk") && Intersects(calls, kShowing);
        if (japanese || shownWords)
            escapes << literal.text;
    }
    return escapes;
}

// Literals that stay as they are, each with why: names, forms typed as they stand, and texts never shown.
struct Allowed {
    const char* file;   // ends the source's path
    const char* starts; // the literal's beginning; empty: any literal of the file
    const char* why;
};

const Allowed kAllowed[] = {
    {"document/samples/SampleScenes.cpp", "", "the titles written into the sample files"},
    {"window/statusline/StatusLine.cpp", "消去後の合計", "only measured for the line's height, never shown"},
    {"document/drawing/WindowFont.cpp", "ＭＳ Ｐゴシック", "a font's name"},
    {"window/workbench/Workbench.cpp", "日本語", "a language is listed under its own name"},
    {"program/commandline/CommandLineOptions.cpp", "KEY=VALUE,", "a value's form, typed as it stands"},
    {"document/designer/DesignKeys.cpp", "mm:mm+", "a value's form, typed as it stands"},
    {"window/app/FontCheck.cpp", "始点をクリック", "the glyphs a font is asked for, never shown"},
};

bool IsAllowed(const QString& path, const QString& literal, std::set<const Allowed*>& used)
{
    for (const Allowed& allowed : kAllowed)
        if (path.endsWith(QLatin1String(allowed.file)) && literal.startsWith(QString::fromUtf8(allowed.starts))) {
            used.insert(&allowed);
            return true;
        }
    return false;
}

} // namespace

TEST(UntranslatedText, FindsWhatTheUserWouldReadUntranslated)
{
    const std::pair<const char*, QStringList> cases[] = {
        {R"x(ShowMessage(QStringLiteral("白い場所をクリックしてください"));)x", {"白い場所をクリックしてください"}},
        {R"x(ShowMessage(QCoreApplication::translate("Form1", "白い場所をクリックしてください"));)x", {}},
        {R"x(const char* k = QT_TRANSLATE_NOOP("Menu", "ファイル(&F)");)x", {}},
        {R"x(label->setText("Start");)x", {"Start"}},
        {R"x(label->setText(tr("Start"));)x", {}},
        {R"x(box.setWindowTitle(QString::fromUtf8("Stray light"));)x", {"Stray light"}},
        {R"x(QMessageBox::warning(this, caption, "Cannot save");)x", {"Cannot save"}},
        {R"x(x = translate("C", "a") + QStringLiteral("「b」");)x", {"「b」"}},
        {R"x(f(translate("C", "%1 です").arg(QStringLiteral("始点")));)x", {"始点"}},
        {"// 日本語 in a comment, \"引用\" too\nint a = 0; /* \"始点\" */", {}},
        {R"x(status->setText(QStringLiteral("%1 / %2").arg(a, b));)x", {}},
        {R"x(c = '"'; setText(QStringLiteral("終点"));)x", {"終点"}},
        {R"x(svg.setTitle(QStringLiteral("Photonwalk")); widget->setObjectName("start");)x", {}},
        {"{.caption = \"消去\", .tabOrder = 0},", {"消去"}},
    };
    for (const auto& [source, expected] : cases)
        EXPECT_EQ(Escapes(QString::fromUtf8(source)), expected) << source;
}

TEST(UntranslatedText, NoSourceOfTheProgramShowsAnUntranslatedText)
{
    QFile list(QStringLiteral(PHOTONWALK_TRANSLATED_SOURCES));
    ASSERT_TRUE(list.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList paths = QString::fromUtf8(list.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_GT(paths.size(), 50);
    std::set<const Allowed*> used;
    for (const QString& path : paths) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        for (const QString& literal : Escapes(QString::fromUtf8(file.readAll())))
            EXPECT_TRUE(IsAllowed(path, literal, used)) << path.toStdString() << ": \"" << literal.toStdString() << "\" is not translated";
    }
    // An entry that no longer matches anything is taken out, so that the table stays the exceptions there are.
    for (const Allowed& allowed : kAllowed)
        EXPECT_TRUE(used.contains(&allowed)) << allowed.file << " " << allowed.starts << " is allowed but not found";
}

// tr() in a class without Q_OBJECT takes its base class's context (QWidget's, say), while the
// translation file files the text under the class's own name: it would never be translated.
TEST(UntranslatedText, EveryClassThatCallsTrHasItsOwnContext)
{
    QFile list(QStringLiteral(PHOTONWALK_TRANSLATED_SOURCES));
    ASSERT_TRUE(list.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList paths = QString::fromUtf8(list.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    static const QRegularExpression trCall(QStringLiteral("(?<![A-Za-z0-9_:.>])tr\\s*\\("));
    int calling = 0;
    for (const QString& path : paths) {
        if (!path.endsWith(QLatin1String(".cpp")))
            continue;
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        std::vector<Literal> literals;
        if (!CodeOnly(QString::fromUtf8(file.readAll()), literals).contains(trCall))
            continue;
        ++calling;
        QFile header(path.chopped(4) + QStringLiteral(".h"));
        const QString declared = header.open(QIODevice::ReadOnly) ? QString::fromUtf8(header.readAll()) : QString();
        EXPECT_TRUE(declared.contains(QLatin1String("Q_OBJECT"))) << path.toStdString() << " calls tr() in a class without Q_OBJECT";
    }
    EXPECT_GT(calling, 0) << "the check found the classes that call tr()";
}
