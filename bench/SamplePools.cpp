/*
 * Supplies the fixed UTF-8 sample data for generated address books. It holds name lists for each
 * culture, a table of countries, and flat lists of groups, company words, trades, titles,
 * departments, second address lines, notes and mail domains. Each country ties together its
 * places, streets, phone, postcode and address formats, names and company formats. The name lists
 * sit in an unnamed namespace and are copied into the country entries. Every accessor builds its
 * list once, on first call, as a function-local static and returns a const reference that stays
 * valid for the rest of the program.
 */
#include "SamplePools.h"

namespace adrelo::bench {

// clang-format off
namespace {

// Used by both the United Kingdom and the USA. Ann, Anne, Anna, Annette, Hannah, Joanne, Dianne
// and Joanna all contain "ann", the first of the benchmark's search texts, so that text finds many
// contacts here. Entries with one field leave latin null, so the mail spelling is the name itself.
const std::vector<SampleName> kEnglishFirst{
    {"James"}, {"Mary"}, {"John"}, {"Patricia"}, {"Robert"}, {"Jennifer"}, {"Michael"}, {"Linda"},
    {"William"}, {"Elizabeth"}, {"David"}, {"Barbara"}, {"Anne"}, {"Anna"}, {"Hannah"}, {"Joanne"},
    {"Brian"}, {"Susan"}, {"Thomas"}, {"Karen"}, {"Daniel"}, {"Nancy"}, {"Matthew"}, {"Lisa"},
    {"Ann"}, {"Annette"}, {"Dianne"}, {"Joanna"}, {"Christopher"}, {"Emily"}, {"Oliver"}, {"Grace"},
    {"Mark"}, {"Rosemary"}, {"Ben"}, {"Charlotte"}, {"Samuel"}, {"Amber"}, {"Jack"}, {"Chloe"},
};
// Shared by the United Kingdom and the USA. The O' names carry an apostrophe, which the "o'b"
// search text matches. Thomas is also an English first name and Martin a French surname, so one
// text can hit both name fields.
const std::vector<SampleName> kEnglishLast{
    {"Smith"}, {"Johnson"}, {"Williams"}, {"Brown"}, {"Jones"}, {"Miller"}, {"Davis"}, {"Wilson"},
    {"Anderson"}, {"Taylor"}, {"Thomas"}, {"Moore"}, {"Jackson"}, {"Martin"}, {"Thompson"}, {"White"},
    {"Harris"}, {"Clarke"}, {"Robinson"}, {"Walker"}, {"Hall"}, {"Young"}, {"Allen"}, {"Wright"},
    {"O'Brien"}, {"O'Neil"}, {"O'Connor"}, {"McCarthy"}, {"Bennett"}, {"Hughes"}, {"Mason"}, {"Shannon"},
};
// Irish given names with acute accents and no latin spelling. By SampleName's rule the mail
// spelling drops the accents, so Seán gives sean.
const std::vector<SampleName> kIrishFirst{
    {"Siobhán"}, {"Seán"}, {"Aoife"}, {"Niamh"}, {"Ciarán"}, {"Pádraig"}, {"Róisín"}, {"Eoin"},
    {"Sinéad"}, {"Declan"}, {"Orla"}, {"Cathal"}, {"Máire"}, {"Brendan"}, {"Aisling"}, {"Colm"},
};
// Mixes apostrophe forms (O'Brien, D'Arcy) with spaced forms that also start with an accented
// capital or a two-word prefix (Ó Briain, Mac Giolla).
const std::vector<SampleName> kIrishLast{
    {"O'Brien"}, {"O'Sullivan"}, {"O'Connor"}, {"O'Neil"}, {"Ó Briain"}, {"Murphy"}, {"Kelly"},
    {"Walsh"}, {"Byrne"}, {"Ryan"}, {"Ní Bhriain"}, {"Mac Giolla"}, {"Fitzgerald"}, {"D'Arcy"},
    {"Kennedy"}, {"Brennan"},
};
// French given names with diaereses, cedillas and hyphens (Marie-Ève, Jean-Luc). Anne and Annick
// add more "ann" matches to the French share.
const std::vector<SampleName> kFrenchFirst{
    {"Émile"}, {"Hélène"}, {"François"}, {"Zoé"}, {"Chloé"}, {"Joël"}, {"Anaïs"}, {"Loïc"},
    {"Cécile"}, {"Jérôme"}, {"Stéphane"}, {"Mathéo"}, {"Inès"}, {"Léa"}, {"Noël"}, {"Anne"},
    {"Annick"}, {"Benoît"}, {"Geneviève"}, {"Marie-Ève"}, {"Jean-Luc"}, {"Maëlle"}, {"Gaëtan"}, {"Françoise"},
};
// French surnames with elided articles (D'Almeida, L'Hôte), a lower-case particle (de l'Isle) and
// accented letters. Benoît also appears among the French first names.
const std::vector<SampleName> kFrenchLast{
    {"Martin"}, {"Bernard"}, {"Dubois"}, {"Lefèvre"}, {"Rousseau"}, {"Girard"}, {"Mercier"}, {"D'Almeida"},
    {"L'Hôte"}, {"Lemaître"}, {"Béranger"}, {"Chrétien"}, {"Fournier"}, {"Géraud"}, {"Gauthier"}, {"Benoît"},
    {"Leroy"}, {"Moreau"}, {"Lévêque"}, {"Dupré"}, {"de l'Isle"}, {"Sénéchal"},
};
// German given names with umlauts. Anneliese, Annegret and Hannelore contain "ann", and Björn and
// Sören also appear among the Swedish first names.
const std::vector<SampleName> kGermanFirst{
    {"Jürgen"}, {"Jörg"}, {"Günter"}, {"Käthe"}, {"Anneliese"}, {"Uwe"}, {"Sören"}, {"Ursula"},
    {"Dörte"}, {"Lukas"}, {"Sophie"}, {"Maximilian"}, {"Annegret"}, {"Björn"}, {"Hannelore"}, {"Jürgen"},
    {"Matthias"}, {"Gisela"}, {"Wolfgang"}, {"Bärbel"}, {"Klaus"}, {"Mia"}, {"Leonie"}, {"Till"},
};
// German surnames with umlauts and ß (Weiß, Groß, Fußmann). Müller and Möller differ in one
// letter, and only Müller contains the "mül" search text.
const std::vector<SampleName> kGermanLast{
    {"Müller"}, {"Schmidt"}, {"Schäfer"}, {"Weiß"}, {"Köhler"}, {"Groß"}, {"Möller"}, {"Krüger"},
    {"Hoffmann"}, {"Schröder"}, {"Bäcker"}, {"Jäger"}, {"Fußmann"}, {"Becker"}, {"Wagner"}, {"Zimmermann"},
    {"Böhm"}, {"Günther"}, {"Lehmann"}, {"Hübner"},
};
// Spanish given names with ñ and accented capitals (Íñigo, Álvaro).
const std::vector<SampleName> kSpanishFirst{
    {"José"}, {"María"}, {"Íñigo"}, {"Ramón"}, {"Begoña"}, {"Jesús"}, {"Sofía"}, {"Lucía"},
    {"Adrián"}, {"Mónica"}, {"Ana"}, {"Anabel"}, {"Germán"}, {"Pilar"}, {"Álvaro"}, {"Nuria"},
};
// Spanish surnames, most of them with an acute accent or ñ.
const std::vector<SampleName> kSpanishLast{
    {"García"}, {"Fernández"}, {"González"}, {"Rodríguez"}, {"López"}, {"Martínez"}, {"Sánchez"}, {"Pérez"},
    {"Núñez"}, {"Muñoz"}, {"Ibáñez"}, {"Peña"}, {"Ortega"}, {"Castaño"}, {"Gómez"}, {"Díaz"},
};
// Italian given names. Niccolò has the only grave accent, and Annamaria adds another "ann" match.
const std::vector<SampleName> kItalianFirst{
    {"Giuseppe"}, {"Giovanni"}, {"Francesca"}, {"Chiara"}, {"Niccolò"}, {"Lucia"}, {"Annamaria"}, {"Marco"},
    {"Giulia"}, {"Matteo"}, {"Alessandro"}, {"Elena"}, {"Lorenzo"}, {"Martina"},
};
// Italian surnames with elided prefixes (D'Angelo, Dell'Acqua) and a spaced one (De Luca).
const std::vector<SampleName> kItalianLast{
    {"Rossi"}, {"Russo"}, {"Ferrari"}, {"Esposito"}, {"Bianchi"}, {"Romano"}, {"Colombo"}, {"D'Angelo"},
    {"Dell'Acqua"}, {"De Luca"}, {"Galli"}, {"Mancini"}, {"Costa"}, {"Fontana"},
};
// Polish given names with Ł, ł, ę and ż, letters outside Latin-1.
const std::vector<SampleName> kPolishFirst{
    {"Łukasz"}, {"Małgorzata"}, {"Wojciech"}, {"Agnieszka"}, {"Paweł"}, {"Zofia"}, {"Grzegorz"}, {"Katarzyna"},
    {"Anna"}, {"Jędrzej"}, {"Michał"}, {"Bożena"},
};
// Polish surnames, with feminine -ska forms beside masculine -ski forms.
const std::vector<SampleName> kPolishLast{
    {"Nowak"}, {"Kowalski"}, {"Wiśniewski"}, {"Wójcik"}, {"Kamiński"}, {"Lewandowski"}, {"Zieliński"},
    {"Szymańska"}, {"Dąbrowski"}, {"Jabłoński"}, {"Kozłowska"}, {"Mazur"},
};
// Swedish given names with å, ä and ö.
const std::vector<SampleName> kSwedishFirst{
    {"Åsa"}, {"Björn"}, {"Sören"}, {"Lars"}, {"Märta"}, {"Göran"}, {"Annika"}, {"Maja"},
    {"Elin"}, {"Anders"}, {"Ingrid"}, {"Östen"},
};
// Swedish surnames. Öberg and Åberg begin with letters outside A to Z.
const std::vector<SampleName> kSwedishLast{
    {"Andersson"}, {"Johansson"}, {"Karlsson"}, {"Nilsson"}, {"Eriksson"}, {"Larsson"}, {"Öberg"}, {"Åberg"},
    {"Sjöström"}, {"Lindqvist"}, {"Ström"}, {"Bergström"},
};
// Native-script entries carry the latin spelling used for mail, so Γιώργος gives giorgos, while
// the last four are already Latin and leave latin null. The upper-case "ΕΛΕ" search text finds
// Ελένη only where case is folded beyond ASCII.
const std::vector<SampleName> kGreekFirst{
    {"Γιώργος", "giorgos"}, {"Ελένη", "eleni"}, {"Δημήτρης", "dimitris"}, {"Μαρία", "maria"},
    {"Νίκος", "nikos"}, {"Αικατερίνη", "aikaterini"}, {"Κώστας", "kostas"}, {"Σοφία", "sofia"},
    {"Άννα", "anna"}, {"Ιωάννης", "ioannis"}, {"Χρήστος", "christos"}, {"Βασιλική", "vasiliki"},
    {"Giorgos"}, {"Eleni"}, {"Stavros"}, {"Despina"},
};
// Ten surnames are in Greek script with latin spellings and three are Latin only. Papadopoulos
// appears both ways.
const std::vector<SampleName> kGreekLast{
    {"Παπαδόπουλος", "papadopoulos"}, {"Παππάς", "pappas"}, {"Οικονόμου", "oikonomou"},
    {"Γεωργίου", "georgiou"}, {"Νικολάου", "nikolaou"}, {"Καραγιάννης", "karagiannis"},
    {"Βλάχος", "vlachos"}, {"Αντωνίου", "antoniou"}, {"Μακρής", "makris"}, {"Ιωάννου", "ioannou"},
    {"Papadopoulos"}, {"Konstantinidis"}, {"Alexiou"},
};
// Cyrillic given names with latin spellings, plus two Latin-only names. The lower-case "ива"
// search text finds Иван here, and Иванов among the surnames, only with Cyrillic case folding.
const std::vector<SampleName> kRussianFirst{
    {"Анна", "anna"}, {"Иван", "ivan"}, {"Ольга", "olga"}, {"Сергей", "sergey"}, {"Наталья", "natalya"},
    {"Дмитрий", "dmitry"}, {"Екатерина", "ekaterina"}, {"Алексей", "alexey"}, {"Татьяна", "tatyana"},
    {"Михаил", "mikhail"}, {"Юлия", "yulia"}, {"Андрей", "andrey"}, {"Фёдор", "fedor"}, {"Жанна", "zhanna"},
    {"Anastasia"}, {"Nikolai"},
};
// Masculine and feminine surname forms. Фёдорова writes ё as plain e in its latin form, fedorova.
const std::vector<SampleName> kRussianLast{
    {"Иванов", "ivanov"}, {"Смирнова", "smirnova"}, {"Кузнецов", "kuznetsov"}, {"Попова", "popova"},
    {"Васильев", "vasiliev"}, {"Петрова", "petrova"}, {"Соколов", "sokolov"}, {"Михайлова", "mikhailova"},
    {"Новиков", "novikov"}, {"Фёдорова", "fedorova"}, {"Морозов", "morozov"}, {"Волкова", "volkova"},
    {"Ivanova"}, {"Orlov"},
};
// One- or two-character given names with pinyin spellings without tone marks, plus Latin-only
// names. 伟 carries latin wei, and Wei also appears on its own, so both give the same mail
// spelling.
const std::vector<SampleName> kChineseFirst{
    {"伟", "wei"}, {"芳", "fang"}, {"娜", "na"}, {"秀英", "xiuying"}, {"敏", "min"}, {"静", "jing"},
    {"丽", "li"}, {"强", "qiang"}, {"磊", "lei"}, {"军", "jun"}, {"洋", "yang"}, {"艳", "yan"},
    {"Wei"}, {"Xiaoming"}, {"Annie"},
};
// Single-character surnames with pinyin. 李 gives li, the same latin as 丽 among the first names.
const std::vector<SampleName> kChineseLast{
    {"王", "wang"}, {"李", "li"}, {"张", "zhang"}, {"刘", "liu"}, {"陈", "chen"}, {"杨", "yang"},
    {"黄", "huang"}, {"赵", "zhao"}, {"吴", "wu"}, {"周", "zhou"}, {"Wang"}, {"Chen"},
};
// Kanji or hiragana given names (さくら, ゆい) with romanized spellings, plus two Latin-only names.
const std::vector<SampleName> kJapaneseFirst{
    {"陽子", "yoko"}, {"翔太", "shota"}, {"美咲", "misaki"}, {"大輔", "daisuke"}, {"さくら", "sakura"},
    {"健太", "kenta"}, {"由美", "yumi"}, {"拓也", "takuya"}, {"ゆい", "yui"}, {"蓮", "ren"},
    {"Haruki"}, {"Aiko"},
};
// Kanji surnames with romanized spellings. Yamada is the only Latin-only one.
const std::vector<SampleName> kJapaneseLast{
    {"佐藤", "sato"}, {"鈴木", "suzuki"}, {"高橋", "takahashi"}, {"田中", "tanaka"}, {"渡辺", "watanabe"},
    {"伊藤", "ito"}, {"山本", "yamamoto"}, {"中村", "nakamura"}, {"小林", "kobayashi"}, {"加藤", "kato"},
    {"Yamada"},
};
// Vietnamese given names with stacked diacritics and đ, none with a latin spelling. Their mail
// form relies on the accents-dropped rule.
const std::vector<SampleName> kVietnameseFirst{
    {"Minh"}, {"Thảo"}, {"Hương"}, {"Dũng"}, {"Phương"}, {"Quỳnh"}, {"Đức"}, {"Tuấn"}, {"Ánh"}, {"Ngọc"},
};
// Vietnamese surnames follow the same pattern.
const std::vector<SampleName> kVietnameseLast{
    {"Nguyễn"}, {"Trần"}, {"Lê"}, {"Phạm"}, {"Hoàng"}, {"Vũ"}, {"Đặng"}, {"Bùi"},
};

} // namespace

// The name vectors above are copied into each entry when this static is built, so the first call
// must come after static initialization, such as any call from main. The fourteen weights sum to
// 100, so each is a percentage share. For example, the USA's 16 is 16 of every 100 contacts if
// countries are drawn in proportion.
const std::vector<SampleCountry>& SamplePools::countries() {
    // Fields follow SampleCountry's order, and only France has a null localName. In formats '#' is
    // a digit and 'A' a capital, so UK's "AA# #AA" gives two letters, a digit, a space, a digit
    // and two letters. Other characters stay as written. Address formats place {n} and {s}:
    // France's "{n}, {s}" puts the number first, Germany's "{s} {n}" puts the street first, and
    // China's "{s}{n}号" has no space. Company formats with no placeholder come out unchanged, and
    // the UK and USA have no local titles.
    static const std::vector<SampleCountry> list{
        {"United Kingdom", "UK", "UK (+44)", "0## #### ####", "07### ######", "AA# #AA", "{n} {s}", 14,
         {{"London", "Greater London"}, {"Manchester", "Greater Manchester"}, {"Edinburgh", "Scotland"},
          {"Bristol", "Avon"}, {"Leeds", "West Yorkshire"}, {"Cardiff", "Wales"}},
         {"High Street", "Station Road", "Church Lane", "Victoria Road", "Park Avenue", "Mill Lane", "Queen's Road"},
         kEnglishFirst, kEnglishLast, {"btinternet.com", "hotmail.co.uk", "sky.com"}, ".co.uk",
         {"{P} {K} Ltd", "{L} & Sons Ltd", "{L} {K} plc", "{L}, {M} & Partners LLP"}, {}},
        {"USA", "United States", "USA (+1)", "(###) 555-####", "(###) ###-####", "#####", "{n} {s}", 16,
         {{"New York", "NY"}, {"Boston", "MA"}, {"Chicago", "IL"}, {"San Francisco", "CA"}, {"Austin", "TX"},
          {"Seattle", "WA"}, {"Annapolis", "MD"}, {"Savannah", "GA"}},
         {"Main Street", "Oak Avenue", "Maple Drive", "Elm Street", "Sunset Blvd", "Washington Ave", "Lakeview Rd"},
         kEnglishFirst, kEnglishLast, {"aol.com", "comcast.net", "verizon.net"}, ".com",
         {"{P} {K} Inc.", "{L} & {M} LLP", "{L} {K} Corp.", "{P} {K} LLC"}, {}},
        {"Ireland", "Éire", "Eire (+353)", "01 ### ####", "08# ### ####", "A## A#A#", "{n} {s}", 5,
         {{"Dublin", "Leinster"}, {"Cork", "Munster"}, {"Galway", "Connacht"}, {"Limerick", "Munster"}},
         {"O'Connell Street", "Grafton Street", "Shop Street", "Patrick Street", "Dún Laoghaire Road"},
         kIrishFirst, kIrishLast, {"eircom.net", "iol.ie"}, ".ie",
         {"{L} & Co. Ltd", "{P} {K} Teoranta", "{L} Bros. Ltd"}, {"Stiúrthóir"}},
        {"France", nullptr, "France (+33)", "0# ## ## ## ##", "06 ## ## ## ##", "#####", "{n}, {s}", 10,
         {{"Paris", "Île-de-France"}, {"Lyon", "Auvergne-Rhône-Alpes"}, {"Marseille", "Provence-Alpes-Côte d'Azur"},
          {"Nantes", "Pays de la Loire"}, {"Besançon", "Bourgogne-Franche-Comté"}, {"Orléans", "Centre-Val de Loire"}},
         {"rue de la Paix", "avenue des Champs-Élysées", "boulevard Saint-Germain", "rue d'Alésia",
          "place de l'Église", "chemin des Écoliers", "allée des Peupliers"},
         kFrenchFirst, kFrenchLast, {"orange.fr", "free.fr", "laposte.net", "sfr.fr"}, ".fr",
         {"{P} {K} SARL", "Établissements {L}", "{L} et Fils SA", "{L}-{M} Associés"},
         {"Directeur commercial", "Chargée de communication", "Ingénieur d'études", "Gérant"}},
        {"Germany", "Deutschland", "Germany (+49)", "0## ######", "01## #######", "#####", "{s} {n}", 10,
         {{"München", "Bayern"}, {"Köln", "Nordrhein-Westfalen"}, {"Düsseldorf", "Nordrhein-Westfalen"},
          {"Berlin", "Berlin"}, {"Hamburg", "Hamburg"}, {"Nürnberg", "Bayern"}, {"Würzburg", "Bayern"}},
         {"Hauptstraße", "Schloßallee", "Königsallee", "Bahnhofstraße", "Gartenweg", "Am Mühlbach", "Lindenstraße"},
         kGermanFirst, kGermanLast, {"web.de", "gmx.de", "t-online.de"}, ".de",
         {"{L} & {M} GmbH", "{P} {K} GmbH", "{L} Bau AG", "{L} Söhne KG"},
         {"Geschäftsführer", "Vertriebsleiterin", "Sachbearbeiter", "Prokurist"}},
        {"Spain", "España", "Spain (+34)", "91# ### ###", "6## ### ###", "#####", "{s}, {n}", 6,
         {{"Madrid", "Comunidad de Madrid"}, {"Barcelona", "Cataluña"}, {"Sevilla", "Andalucía"},
          {"Málaga", "Andalucía"}, {"A Coruña", "Galicia"}},
         {"Calle Mayor", "Avenida de la Constitución", "Plaza de España", "Calle de Alcalá", "Paseo de Gràcia"},
         kSpanishFirst, kSpanishLast, {"telefonica.net", "yahoo.es"}, ".es",
         {"{L} y Asociados S.L.", "{P} {K} S.A.", "Hermanos {L} S.L."}, {"Directora de ventas", "Jefe de compras"}},
        {"Italy", "Italia", "Italy (+39)", "06 #######", "3## ### ####", "#####", "{s}, {n}", 5,
         {{"Roma", "Lazio"}, {"Milano", "Lombardia"}, {"Napoli", "Campania"}, {"Torino", "Piemonte"}, {"Forlì", "Emilia-Romagna"}},
         {"Via Roma", "Corso Vittorio Emanuele II", "Piazza Navona", "Via dell'Indipendenza", "Viale Città d'Europa"},
         kItalianFirst, kItalianLast, {"libero.it", "tiscali.it", "virgilio.it"}, ".it",
         {"{L} & Figli S.r.l.", "{P} {K} S.p.A.", "Fratelli {L} S.n.c."}, {"Responsabile acquisti"}},
        {"Poland", "Polska", "Poland (+48)", "## ### ## ##", "5## ### ###", "##-###", "{s} {n}", 4,
         {{"Kraków", "Małopolskie"}, {"Łódź", "Łódzkie"}, {"Gdańsk", "Pomorskie"}, {"Wrocław", "Dolnośląskie"}},
         {"ul. Długa", "ul. Świętokrzyska", "ul. Piotrkowska", "al. Jerozolimskie", "ul. Żeromskiego"},
         kPolishFirst, kPolishLast, {"wp.pl", "onet.pl", "interia.pl"}, ".pl",
         {"{P} {K} Sp. z o.o.", "Przedsiębiorstwo {L}", "{L} i Wspólnicy"}, {"Kierownik działu"}},
        {"Sweden", "Sverige", "Sweden (+46)", "08-### ## ##", "07#-### ## ##", "### ##", "{s} {n}", 3,
         {{"Göteborg", "Västra Götaland"}, {"Malmö", "Skåne"}, {"Stockholm", "Stockholm"}, {"Uppsala", "Uppsala"}},
         {"Drottninggatan", "Storgatan", "Kungsgatan", "Sjövägen", "Ängsvägen"},
         kSwedishFirst, kSwedishLast, {"telia.com", "bredband.net"}, ".se",
         {"{P} {K} AB", "{L} Bygg AB", "{L} & {M} HB"}, {"Försäljningschef"}},
        {"Greece", "Ελλάδα", "Greece (+30)", "21# ### ####", "69# ### ####", "### ##", "{s} {n}", 6,
         {{"Αθήνα", "Αττική"}, {"Θεσσαλονίκη", "Κεντρική Μακεδονία"}, {"Πάτρα", "Δυτική Ελλάδα"},
          {"Ηράκλειο", "Κρήτη"}, {"Athens", "Attica"}},
         {"Οδός Ερμού", "Λεωφόρος Συγγρού", "Οδός Πανεπιστημίου", "Οδός Αιόλου", "Ermou Street"},
         kGreekFirst, kGreekLast, {"otenet.gr", "yahoo.gr"}, ".gr",
         {"{L} Α.Ε.", "{P} {K} S.A.", "Αφοί {L} Ο.Ε."}, {"Διευθυντής πωλήσεων", "Λογίστρια"}},
        {"Russia", "Россия", "Russia (+7)", "8 (495) ###-##-##", "8 (9##) ###-##-##", "######", "{s}, д. {n}", 7,
         {{"Москва", "Москва"}, {"Санкт-Петербург", "Ленинградская область"}, {"Новосибирск", "Новосибирская область"},
          {"Казань", "Татарстан"}, {"Moscow", "Moscow"}},
         {"ул. Тверская", "Невский проспект", "ул. Ленина", "пр. Мира", "ул. Садовая"},
         kRussianFirst, kRussianLast, {"mail.ru", "yandex.ru", "rambler.ru"}, ".ru",
         {"ООО «{L} и партнёры»", "АО «Северный ветер»", "{P} {K} LLC"}, {"Главный инженер", "Бухгалтер"}},
        {"China", "中国", "China (+86)", "010 #### ####", "13# #### ####", "######", "{s}{n}号", 6,
         {{"北京", "北京市"}, {"上海", "上海市"}, {"广州", "广东省"}, {"深圳", "广东省"}, {"Shanghai", "Shanghai"}},
         {"长安街", "南京路", "中山路", "人民路", "解放大道"},
         kChineseFirst, kChineseLast, {"qq.com", "163.com", "126.com"}, ".cn",
         {"上海明远科技有限公司", "深圳华星电子有限公司", "{L}氏贸易有限公司", "{P} {K} Co., Ltd"}, {"部门经理", "工程师"}},
        {"Japan", "日本", "Japan (+81)", "03-####-####", "090-####-####", "###-####", "{s}{n}", 5,
         {{"東京", "東京都"}, {"大阪", "大阪府"}, {"京都", "京都府"}, {"札幌", "北海道"}, {"Yokohama", "Kanagawa"}},
         {"銀座", "新宿", "梅田", "中央区", "丸の内"},
         kJapaneseFirst, kJapaneseLast, {"docomo.ne.jp", "yahoo.co.jp"}, ".jp",
         {"株式会社{L}製作所", "{L}商事株式会社", "{P} {K} K.K."}, {"課長", "営業部長"}},
        {"Vietnam", "Việt Nam", "Vietnam (+84)", "024 #### ####", "09# ### ####", "######", "{n} {s}", 3,
         {{"Hà Nội", "Hà Nội"}, {"Thành phố Hồ Chí Minh", "Hồ Chí Minh"}, {"Đà Nẵng", "Đà Nẵng"}},
         {"Phố Hàng Bạc", "Đường Lê Lợi", "Đường Nguyễn Huệ", "Phố Tràng Tiền"},
         kVietnameseFirst, kVietnameseLast, {"vnn.vn", "fpt.vn"}, ".vn",
         {"Công ty TNHH {L}", "{P} {K} Co., Ltd"}, {"Giám đốc"}},
    };
    return list;
}

const std::vector<SampleGroup>& SamplePools::groups() {
    // Five groups are marked business: Work, Clients, Suppliers, Press and the conference. The
    // weights also sum to 100, so Clients' 20 is a fifth. The names include an apostrophe, an
    // ampersand and accents.
    static const std::vector<SampleGroup> list{
        {"Family", false, 6},          {"Friends", false, 18},    {"Work", true, 14},
        {"Clients", true, 20},         {"Suppliers", true, 9},    {"Tennis Club", false, 5},
        {"Neighbours", false, 4},      {"Conference 2023", true, 12}, {"O'Neil Family", false, 2},
        {"Médecins & Santé", false, 3}, {"Press", true, 7},
    };
    return list;
}

const std::vector<const char*>& SamplePools::companyWords() {
    // Words of the kind {P} stands for in company formats. With Atlas and the trade Logistics,
    // "{P} {K} Ltd" gives Atlas Logistics Ltd.
    static const std::vector<const char*> list{
        "Atlas", "Helios", "Zenith", "Orion", "Silverline", "Delta", "Apex", "Meridian", "Nordwind",
        "Bluewater", "Greenfield", "Northstar", "Pioneer", "Crescent", "Summit", "Harbour", "Keystone",
    };
    return list;
}

const std::vector<const char*>& SamplePools::trades() {
    // Trades of the kind {K} stands for in company formats.
    static const std::vector<const char*> list{
        "Logistics", "Consulting", "Software", "Imports", "Pharma", "Engineering", "Media", "Foods",
        "Textiles", "Architects", "Insurance", "Robotics", "Travel", "Print", "Energy",
    };
    return list;
}

const std::vector<const char*>& SamplePools::titles() {
    // English job titles, plus an honorific (Dr.).
    static const std::vector<const char*> list{
        "Sales Manager", "Software Engineer", "Accountant", "CEO", "Project Manager", "Office Manager",
        "Marketing Director", "Head of Procurement", "Consultant", "Senior Developer", "Receptionist",
        "Chief Financial Officer", "Buyer", "Editor-in-Chief", "Lawyer", "Dr.", "Account Executive",
    };
    return list;
}

const std::vector<const char*>& SamplePools::departments() {
    // Department names in English, two of them with & or an abbreviation (R&D, IT).
    static const std::vector<const char*> list{
        "Sales", "Marketing", "R&D", "Finance", "Human Resources", "IT", "Logistics", "Customer Service",
        "Legal", "Purchasing", "Management", "Production", "Quality Assurance",
    };
    return list;
}

const std::vector<const char*>& SamplePools::addressSecondLines() {
    // Second address lines in several languages and scripts, mixing flats, suites, care-of, PO
    // boxes and an ordinal sign (3º).
    static const std::vector<const char*> list{
        "Apt 4B", "Flat 2", "Suite 210", "2nd floor", "Bâtiment C", "c/o Müller", "кв. 15", "Postfach 1120",
        "Block B, Unit 7", "Hinterhaus", "3º izq.", "int. 5", "PO Box 77", "Résidence Les Érables",
    };
    return list;
}

const std::vector<const char*>& SamplePools::notes() {
    // Free-text notes. Some contain "\n" and run to three lines, and others hold Greek, Cyrillic,
    // Chinese or Japanese text, «» quotes, '#' or apostrophes.
    static const std::vector<const char*> list{
        "Met at the 2019 trade fair in Frankfurt.",
        "Prefers calls after 6 pm.\nSpeaks French and German.",
        "Allergic to peanuts - remember for dinner!",
        "Daughter's name is Zoë; son is Émile.",
        "Owes me a book: «Τα ψηλά βουνά».",
        "Старый друг по университету.",
        "Call about the O'Brien contract renewal.",
        "Birthday party every July at the lake house.",
        "Gate code 4471#, parking behind the bakery.",
        "请在工作日联系。",
        "紹介者：田中さん",
        "Vegetarian. Likes jazz and long walks.",
        "Left the company in 2021; new e-mail pending.",
        "Ask about the annual report and Q3 figures.\nSend the slides beforehand.\nCc: Anna.",
        "Has a spare key to the cellar.",
        "Ανάδοχος της Ελένης.",
        "Treffen jeden ersten Montag im Monat, Café Müller.",
    };
    return list;
}

const std::vector<const char*>& SamplePools::commonMailDomains() {
    // International providers, kept apart from each country's own mailDomains.
    static const std::vector<const char*> list{"gmail.com", "yahoo.com", "outlook.com", "hotmail.com",
                                               "icloud.com", "protonmail.com"};
    return list;
}
// clang-format on

} // namespace adrelo::bench
