#include "wordproposal/ProposalSections.h"

#include "platform/LogoPicture.h"
#include "project/Project.h"
#include "reportdata/ReportOptionsSettings.h"
#include "values/MessageText.h"

#include <QImage>
#include <QLocale>

#include <algorithm>

using Docx::InchesToPoints;

namespace {

const QString ProgramLine =
    QStringLiteral("TALLIX - ") + QStringLiteral("RADA Riduvuzevu var Odoro Dovodavi Divazad");
const QString MakerName = QStringLiteral("Corvane Software Development, Inc.");

bool IsOn(qint16 flag)
{
    return PassesKeyTest(flag, KeyTest::ExactlyOne);
}

// The picture a banner setting names, when its file (or the picture that
// stands for a metafile of that name) exists. No value when there is none;
// false with the reason in error when it exists but cannot be read.
bool LoadBannerPicture(ProposalContext& context, const QString& path, std::optional<int>* picture,
                       QString* error)
{
    picture->reset();
    if (ExistingPictureFile(path).isEmpty())
        return true;
    const QImage image = LoadPictureFile(path);
    *picture = image.isNull() ? std::nullopt : context.document.addPicture(image);
    if (!*picture) {
        if (error)
            *error = QStringLiteral("The picture \"%1\" could not be read.").arg(path);
        return false;
    }
    return true;
}

// The default banner's pictures are 1.1 inches square.
void TypeSquarePicture(ProposalContext& context, int picture)
{
    const double side = InchesToPoints(1.1F);
    context.cursor.insertPicture(picture, side, side);
}

} // namespace

double ProposalTextWidth()
{
    return InchesToPoints(7.5F);
}

bool TypeBanner(ProposalContext& context, QString* error)
{
    ProposalCursor& cursor = context.cursor;
    const BannerOptions& banner = context.banner;

    if (IsOn(context.options.UseCustomBanner)) {
        std::optional<int> picture;
        if (!LoadBannerPicture(context, context.options.BannerFile, &picture, error))
            return false;
        if (picture) {
            // The picture at its own size, made smaller to fit the text area
            // as a word processor does when it places a large picture.
            const Docx::Picture& stored =
                context.document.pictures()[static_cast<std::size_t>(*picture)];
            const Docx::PageSetup& page = context.document.page;
            const double maxHeight = page.height - page.topMargin - page.bottomMargin;
            const double scale = std::min(
                {1.0, ProposalTextWidth() / stored.naturalWidth, maxHeight / stored.naturalHeight});
            cursor.insertPicture(*picture, stored.naturalWidth * scale,
                                 stored.naturalHeight * scale);
            cursor.typeParagraph();
            return true;
        }
    }

    // The default banner: a borderless row of a picture, the company block
    // and a picture, 1.2, 5.1 and 1.2 inches wide with no space between.
    std::optional<int> left;
    std::optional<int> right;
    if (IsOn(banner.PrintLeftPicture) &&
        !LoadBannerPicture(context, banner.LeftPicture, &left, error))
        return false;
    if (IsOn(banner.PrintRightPicture) &&
        !LoadBannerPicture(context, banner.RightPicture, &right, error))
        return false;

    Docx::Table& table =
        cursor.addTable({InchesToPoints(1.2F), InchesToPoints(5.1F), InchesToPoints(1.2F)});
    table.cellMarginLeft = 0.0;
    table.cellMarginRight = 0.0;
    Docx::Row& row = table.addRow();
    Docx::ParagraphFormat centred;
    centred.alignment = Docx::Alignment::Center;

    Docx::CharFormat format = cursor.format();
    const double side = InchesToPoints(1.1F);
    if (left)
        row.cell(0).addParagraph(centred, format).addPicture(*left, side, side);

    Docx::Cell& middle = row.cell(1);
    const UserCompanyFormat& company = context.input.company;
    // Each line of the banner on one line and never turned around.
    const auto line = [&](const QString& text) {
        middle.addParagraph(centred, format).addText(OneLineName(text), format);
    };
    if (IsOn(banner.PrintCompanyName)) {
        format.size = 16;
        line(company.Name);
    }
    if (IsOn(banner.PrintDescription)) {
        format.size = 12;
        format.italic = true;
        line(banner.Description);
    }
    format.size = 10;
    format.italic = false;
    format.bold = false;
    if (IsOn(banner.PrintCompanyAddress))
        line(company.Address1 + QLatin1Char(' ') + company.Address2);
    if (IsOn(banner.PrintCityStateZip))
        line(company.CityStateZip);
    // A labelled line with nothing after its label is left out.
    if (IsOn(banner.PrintCompanyPhone) && !company.Phone.trimmed().isEmpty())
        line(QStringLiteral("Phone: ") + company.Phone);
    // The fax line has no paragraph mark of its own: without it the block
    // ends in the empty paragraph the phone line (or the cell) leaves.
    if (IsOn(banner.PrintCompanyFax) && !banner.CompanyFax.trimmed().isEmpty())
        line(QStringLiteral("Fax: ") + banner.CompanyFax);
    else
        middle.addParagraph(centred, format);

    if (right)
        row.cell(2).addParagraph(centred, format).addPicture(*right, side, side);

    cursor.setFormat(format);
    cursor.typeParagraph();
    return true;
}

void WritePageHeaderAndFooter(ProposalContext& context)
{
    Docx::Document& document = context.document;
    const Docx::CharFormat format{QStringLiteral("Arial"), 10, false, false, {}};

    Docx::ParagraphFormat header;
    header.tabStops = {{InchesToPoints(3.75F), Docx::TabAlignment::Center},
                       {InchesToPoints(7.5F), Docx::TabAlignment::Right}};
    header.shading = Docx::Shading{};
    Docx::ParagraphBorders distances;
    distances.top.spacing = 1;
    distances.bottom.spacing = 1;
    distances.left.spacing = 4;
    distances.right.spacing = 4;
    header.borders = distances;

    const UserCompanyFormat& company = context.input.company;
    // The company's and the project's names on one line each and never
    // turned around.
    const QString title = OneLineName(context.input.project.GPDProjectFormat.Title.trimmed());
    document.addHeaderParagraph(header, format)
        .addText(ProgramLine + QStringLiteral("\t\t") + MakerName, format);
    document.addHeaderParagraph(header, format)
        .addText(OneLineName(company.Name) + QStringLiteral("\t\t") + title, format);
    document.addHeaderParagraph(header, format)
        .addText(OneLineName(company.Phone) + QStringLiteral("\t\tPage "), format)
        .addField(Docx::FieldKind::Page, QStringLiteral("1"), format);

    // Page 1 has a footer of its own, the same as the others', and an
    // empty header.
    Docx::ParagraphFormat footer;
    footer.tabStops = {{InchesToPoints(3.5F), Docx::TabAlignment::Center},
                       {InchesToPoints(7.5F), Docx::TabAlignment::Right}};
    const QString today = QLocale::c().toString(context.input.date, QStringLiteral("M/d/yyyy"));
    document.addFooterParagraph(footer, format)
        .addText(QStringLiteral("\t\t"), format)
        .addField(Docx::FieldKind::Date, today, format);
    document.addFirstPageFooterParagraph(footer, format)
        .addText(QStringLiteral("\t\t"), format)
        .addField(Docx::FieldKind::Date, today, format);
    document.page.differentFirstPage = true;
}
