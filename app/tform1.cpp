#include "tform1.h"

#include "ui_tform1.h"

#include "anchors.h"
#include "engine_web_view.h"
#include "map_page.h"
#include "page_loading.h"

#include <QLabel>
#include <QScreen>
#include <QStyle>

TForm1::TForm1(QWebEngineProfile *profile, const QString &pageCopyPath, QWidget *parent)
    : QMainWindow(parent), ui(std::make_unique<Ui::TForm1>()), pageCopyPath(pageCopyPath)
{
    ui->setupUi(this);
    new Anchors(this);
    // Labels take the width of their caption, so no font cuts one short.
    for (QLabel *label : findChildren<QLabel *>())
        label->resize(label->sizeHint().width(), label->height());
    // A splitter takes its children's sizes from code only; the rest of the
    // layout is in the form.
    ui->Splitter1->setSizes({ui->pProperty->height(), ui->wbWeb->height()});
    // The frame is not known before the window is shown, so the client area is centred.
    setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(), screen()->availableGeometry()));

    web = std::make_unique<EngineWebView>(ui->wbWeb, profile);
    LoadMapPage();
}

TForm1::~TForm1() = default;

void TForm1::bMostrarClick()
{
}

void TForm1::Button1Click()
{
}

void TForm1::LoadMapPage()
{
    const std::string_view page = mapPageText();
    // A text box holds lines, not lone carriage returns.
    ui->Memo1->setPlainText(QString::fromLatin1(page.data(), qsizetype(page.size())).replace(u'\r', u'\n'));
    writePageCopy(pageCopyPath, page);
    loadPage(*web, page);
}
