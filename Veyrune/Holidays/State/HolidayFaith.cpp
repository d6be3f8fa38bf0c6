#include "HolidayFaith.h"

#include "Holiday.h"
#include "HolidayPreferences.h"

#include <QHash>
#include <QList>
#include <QSet>

#include <algorithm>

namespace {

struct KeywordList
{
    QString faith;
    QStringList keywords;
};

// Searched in this order; the first list with a keyword in the name decides.
const QList<KeywordList>& keywordLists()
{
    static const QList<KeywordList> lists {
        { QStringLiteral("catholic"),
            { QStringLiteral("all saints"), QStringLiteral("all souls"), QStringLiteral("assumption"),
                QStringLiteral("corpus christi"), QStringLiteral("epiphany"),
                QStringLiteral("immaculate conception"), QStringLiteral("ash wednesday"),
                QStringLiteral("palm sunday"), QStringLiteral("holy thursday"), QStringLiteral("good friday"),
                QStringLiteral("holy saturday"), QStringLiteral("pentecost"), QStringLiteral("ascension"),
                QStringLiteral("annunciation"), QStringLiteral("candlemas"),
                QStringLiteral("transfiguration"), QStringLiteral("st patrick"), QStringLiteral("st joseph"),
                QStringLiteral("st peter"), QStringLiteral("st paul"), QStringLiteral("sacred heart"),
                QStringLiteral("divine mercy"), QStringLiteral("lady of guadalupe"),
                QStringLiteral("lady of fatima"), QStringLiteral("lady of lourdes") } },
        { QStringLiteral("orthodox"),
            { QStringLiteral("orthodox christmas"), QStringLiteral("orthodox easter"),
                QStringLiteral("orthodox new year"), QStringLiteral("theophany"), QStringLiteral("dormition"),
                QStringLiteral("exaltation of the cross") } },
        { QStringLiteral("protestant"),
            { QStringLiteral("reformation day"), QStringLiteral("all saints' day") } },
        { QStringLiteral("jewish"),
            { QStringLiteral("rosh hashanah"), QStringLiteral("yom kippur"), QStringLiteral("sukkot"),
                QStringLiteral("hanukkah"), QStringLiteral("purim"), QStringLiteral("passover"),
                QStringLiteral("pesach"), QStringLiteral("shavuot"), QStringLiteral("simchat torah"),
                QStringLiteral("tisha b'av"), QStringLiteral("lag b'omer"), QStringLiteral("tu bishvat"),
                QStringLiteral("shemini atzeret") } },
        { QStringLiteral("islamic"),
            { QStringLiteral("eid"), QStringLiteral("ramadan"), QStringLiteral("muharram"),
                QStringLiteral("ashura"), QStringLiteral("mawlid"), QStringLiteral("laylat al-qadr"),
                QStringLiteral("laylat al-miraj"), QStringLiteral("laylat al-bara'ah"),
                QStringLiteral("islamic new year"), QStringLiteral("prophet's birthday"),
                QStringLiteral("hijri") } },
        { QStringLiteral("hindu"),
            { QStringLiteral("diwali"), QStringLiteral("holi"), QStringLiteral("navratri"),
                QStringLiteral("durga puja"), QStringLiteral("ganesh chaturthi"),
                QStringLiteral("janmashtami"), QStringLiteral("makar sankranti"), QStringLiteral("pongal"),
                QStringLiteral("onam"), QStringLiteral("raksha bandhan"), QStringLiteral("ram navami"),
                QStringLiteral("maha shivaratri"), QStringLiteral("ugadi"), QStringLiteral("gudi padwa"),
                QStringLiteral("karva chauth"), QStringLiteral("bhai dooj"), QStringLiteral("dussehra"),
                QStringLiteral("vijayadashami") } },
        { QStringLiteral("buddhist"),
            { QStringLiteral("vesak"), QStringLiteral("buddha"), QStringLiteral("bodhi day"),
                QStringLiteral("magha puja"), QStringLiteral("asalha puja"), QStringLiteral("uposatha"),
                QStringLiteral("kathina"), QStringLiteral("parinirvana"), QStringLiteral("losar"),
                QStringLiteral("songkran") } },
    };
    return lists;
}

// Feasts every Christian church keeps; the country decides which one's.
const QStringList& generalChristian()
{
    static const QStringList keywords { QStringLiteral("christmas"), QStringLiteral("easter"),
        QStringLiteral("lent"), QStringLiteral("advent"), QStringLiteral("maundy thursday"),
        QStringLiteral("ascension day"), QStringLiteral("whit monday"), QStringLiteral("boxing day"),
        QStringLiteral("epiphany") };
    return keywords;
}

bool containsAny(const QString& name, const QStringList& keywords)
{
    return std::any_of(keywords.cbegin(), keywords.cend(),
        [&name](const QString& keyword) { return name.contains(keyword); });
}

QString christianFaithOf(const QString& country)
{
    static const QSet<QString> catholic { QStringLiteral("PL"), QStringLiteral("IT"), QStringLiteral("ES"),
        QStringLiteral("PT"), QStringLiteral("IE"), QStringLiteral("MX"), QStringLiteral("BR"),
        QStringLiteral("AR"), QStringLiteral("CL"), QStringLiteral("CO") };
    static const QSet<QString> orthodox { QStringLiteral("GR"), QStringLiteral("RU"), QStringLiteral("RO"),
        QStringLiteral("BG"), QStringLiteral("RS") };
    if (catholic.contains(country))
        return QStringLiteral("catholic");
    if (orthodox.contains(country))
        return QStringLiteral("orthodox");
    return QStringLiteral("protestant");
}

} // namespace

namespace HolidayFaith {

std::optional<QString> classify(const Holiday& holiday)
{
    const QString name = holiday.name.toLower();
    for (const KeywordList& list : keywordLists()) {
        if (containsAny(name, list.keywords))
            return list.faith;
    }
    if (containsAny(name, generalChristian()))
        return christianFaithOf(holiday.country.toUpper());
    if (holiday.hasType(u"religious"))
        return QStringLiteral("other");
    return std::nullopt;
}

bool isShown(const Holiday& holiday, const HolidayPreferences& preferences)
{
    static const QHash<QString, bool HolidayPreferences::*> switches {
        { QStringLiteral("catholic"), &HolidayPreferences::showChristianCatholic },
        { QStringLiteral("protestant"), &HolidayPreferences::showChristianProtestant },
        { QStringLiteral("orthodox"), &HolidayPreferences::showChristianOrthodox },
        { QStringLiteral("jewish"), &HolidayPreferences::showJewish },
        { QStringLiteral("islamic"), &HolidayPreferences::showIslamic },
        { QStringLiteral("hindu"), &HolidayPreferences::showHindu },
        { QStringLiteral("buddhist"), &HolidayPreferences::showBuddhist },
        { QStringLiteral("other"), &HolidayPreferences::showOtherReligious },
    };
    const std::optional<QString> faith = classify(holiday);
    return !faith || preferences.*switches.value(*faith);
}

} // namespace HolidayFaith
