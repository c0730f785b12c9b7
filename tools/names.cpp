/*
 * Draws invented player names for a country code from per-country pools of first names and
 * surnames, using the generator's own Dice, so the same seed and the same calls give the same
 * names. Each pool pairs a country code with two lists; a lookup finds the pool, and each call
 * makes one or more picks from it. Spain gets two different surnames, every other country one.
 * Each pick folds one twister draw onto a list's length, so changing any list's length or order,
 * or the number of calls, changes every name drawn afterwards and with them the shipped database.
 */
#include "names.h"

#include "vocab.h"

#include <span>

namespace names {

namespace {

// A country code with views over its two static name arrays. The arrays last for the whole
// program, so the spans never dangle. Every list here is non-empty, which pick needs, since it
// draws an index from 0 to the size minus one.
struct Pool {
    int country;
    std::span<const char *const> first;
    std::span<const char *const> last;
};

// Spain
constexpr const char *esFirst[] = {
    "Adrián", "Álvaro", "Andrés", "Borja", "César", "Daniel", "Diego", "Eduardo", "Fernando", "Gonzalo",
    "Héctor", "Ignacio", "Jaime", "Javier", "Jorge", "José Luis", "Julián", "Luis", "Marcos", "Mario",
    "Miguel", "Óscar", "Pablo", "Rafael", "Ramón", "Rodrigo", "Santiago", "Sergio", "Unai", "Xabier",
    "Aitor", "Iñigo", "Jordi", "Oriol", "Roberto", "Rubén", "Joan", "Asier", "Gorka", "Nicolás",
    "Alberto", "Alejandro", "Antonio", "Arturo", "Benjamín", "Carlos", "Cristian", "Emilio", "Enrique",
    "Ernesto", "Esteban", "Federico", "Felipe", "Francisco", "Gabriel", "Germán", "Guillermo", "Hugo",
    "Ismael", "Iván", "Joaquín", "Juan Carlos", "Lorenzo", "Manuel", "Martín", "Mateo", "Mikel", "Pedro",
    "Raúl", "Ricardo", "Samuel", "Tomás", "Víctor", "Xavier", "Ander", "Ibai", "Eneko", "Pau", "Marc",
    "Arnau", "Gerard", "Xoán", "Brais", "Iker", "Alfonso", "Agustín", "Vicente", "Salvador", "Fermín",
    "Lucas"};
// Spanish players take both surnames from this one list, so it needs at least two different
// entries for the redraw in surnames to end.
constexpr const char *esLast[] = {
    "Aranda", "Bermejo", "Cabello", "Cifuentes", "Collado", "Domínguez", "Echevarría", "Escudero",
    "Esteban", "Ferrer", "Galindo", "Garrido", "Gil", "Hidalgo", "Iturbe", "Lanza", "León", "Llorente",
    "Maroto", "Medina", "Molina", "Montero", "Navas", "Ocaña", "Olmedo", "Pastor", "Peña", "Quesada",
    "Redondo", "Robles", "Salcedo", "Sanz", "Soler", "Toledo", "Urquiza", "Vallejo", "Vidal", "Zamora",
    "Zubiri", "Arrieta", "Beltrán", "Carrasco", "Delgado", "Fuentes", "Gallardo", "Mendizábal",
    "Olaizola", "Puig", "Casals", "Roldán",
    "Abellán", "Alcántara", "Almagro", "Amores", "Ancín", "Arévalo", "Arroyo", "Azcárate", "Badía",
    "Ballesteros", "Barrena", "Becerra", "Benavente", "Berrocal", "Blanco", "Bravo", "Calvo", "Camacho",
    "Campos", "Cano", "Carmona", "Castaño", "Castillo", "Cebrián", "Cervera", "Cordero", "Corral", "Crespo",
    "Cuesta", "Durán", "Egea", "Elizalde", "Escobar", "Esparza", "Espinosa", "Estévez", "Figueroa", "Florido",
    "Gálvez", "Gamboa", "Gaspar", "Godoy", "Granados", "Guerrero", "Heredia", "Herrero", "Ibarra",
    "Izquierdo", "Jiménez", "Lafuente", "Lasa", "Lorenzo", "Losada", "Luján", "Macías", "Madariaga", "Marín",
    "Mateos", "Merino", "Millán", "Miranda", "Montes", "Mora", "Moya", "Muñoz", "Nieto", "Noguera",
    "Olivares", "Orozco", "Otero", "Pacheco", "Palacios", "Paredes", "Pascual", "Pedrosa", "Pineda", "Plaza",
    "Prieto", "Ramos", "Rey", "Riera", "Rincón", "Rivas", "Roca", "Rojo", "Saavedra", "Salas", "Santamaría",
    "Serrano", "Sevilla", "Solís", "Tapia", "Tejada", "Trujillo", "Valverde", "Varela", "Vega", "Velasco",
    "Villalba", "Yáñez", "Zapata", "Zárate", "Aguirre", "Goikoetxea", "Etxeberria", "Larrañaga", "Vilaró",
    "Bosch", "Serra", "Fontana"};

// Germany
constexpr const char *deFirst[] = {
    "Jens", "Torsten", "Matthias", "Dirk", "Sven", "Florian", "Tobias", "Lukas", "Markus", "Björn",
    "Kai", "Jan-Philipp", "Henrik", "Moritz", "Steffen", "Uwe", "Christoph", "Malte", "Fabian", "Timo",
    "Jonas", "Niklas", "Philipp", "Hendrik", "Benedikt", "Julian"};
// Position matters as much as the names: a draw r picks entry r modulo the list's length.
// Inserting a name therefore moves which name every later draw lands on.
constexpr const char *deLast[] = {
    "Brandtner", "Eichhorst", "Fleischer", "Gerlach", "Hallmann", "Jungbluth", "Kettler", "Lindemann",
    "Mertens", "Nolting", "Oberländer", "Pfeiffer", "Quandtmeier", "Rademacher", "Sauerland",
    "Tiedemann", "Vollmer", "Wendland", "Ziegenhagen", "Brückner", "Dreesen", "Stolzenberg",
    "Achterkamp", "Hölscher",
    "Ahlers", "Bockelmann", "Dörfler", "Engelhardt", "Grabowsky", "Heuermann", "Kampmeier", "Lüttgens",
    "Niehoff", "Rehbein", "Schwertfeger", "Wöhrmann"};

// France
constexpr const char *frFirst[] = {
    "Sébastien", "Nicolas", "Julien", "Mathieu", "Cédric", "Olivier", "Romain", "Thibault", "Benoît",
    "Yann", "Franck", "Alexis", "Damien", "Grégoire", "Jérémy", "Luc", "Pierre-Yves", "Arnaud",
    "Maxime", "Loïc",
    "Aurélien", "Baptiste", "Quentin", "Vincent", "Rémi", "Florian"};
constexpr const char *frLast[] = {
    "Arnoux", "Besnard", "Chauvière", "Delacroix", "Fauvel", "Garnier", "Hébrard", "Jacquemin",
    "Lemaire", "Marchal", "Noiret", "Pellerin", "Quéméner", "Rivoire", "Sauvageot", "Tessier",
    "Vasseur", "Vautrin", "Boissonnet", "Cordier", "Duchêne", "Ferrand", "Lagarde", "Moutier",
    "Aubriot", "Bouvier", "Champeaux", "Dauvergne", "Escoffier", "Guérin", "Lachaume", "Mazerolle",
    "Perrault", "Thibaudeau", "Vernier"};

// Italy
constexpr const char *itFirst[] = {
    "Marco", "Luca", "Davide", "Matteo", "Stefano", "Giorgio", "Andrea", "Simone", "Federico", "Paolo",
    "Riccardo", "Lorenzo", "Emanuele", "Fabio", "Nicola", "Tommaso"};
constexpr const char *itLast[] = {
    "Bellandi", "Cavalcanti", "Esposti", "Fabbrini", "Galeazzi", "Lanfranchi", "Mancuso", "Nardella",
    "Orlandini", "Pezzotti", "Quaranta", "Santoro", "Tedeschi", "Vannucci", "Bertolazzi", "Cresti",
    "Moroni", "Pagliarini", "Sartori", "Volpato"};

// Ukraine
constexpr const char *uaFirst[] = {
    "Oleksandr", "Serhiy", "Andriy", "Dmytro", "Yuriy", "Mykola", "Bohdan", "Taras", "Ihor",
    "Volodymyr", "Petro", "Maksym", "Vasyl", "Oleh", "Stepan"};
constexpr const char *uaLast[] = {
    "Hrytsenko", "Karpenko", "Lysenko", "Marchuk", "Nazarenko", "Ostapchuk", "Pavlyuk", "Romanyshyn",
    "Savchuk", "Tkachuk", "Vovchenko", "Horbenko", "Demchuk", "Lukianets", "Fedoryshyn", "Kravets",
    "Bilousenko", "Yatsyk"};

// Iceland
constexpr const char *isFirst[] = {
    "Guðmundur", "Sigurður", "Jón", "Einar", "Gunnar", "Kristján", "Árni", "Bjarki", "Hörður",
    "Þórir", "Halldór", "Arnar", "Birkir", "Davíð", "Haukur",
    "Stefán", "Gísli", "Kári", "Ragnar", "Snorri", "Vignir"};
constexpr const char *isLast[] = {
    "Hallgrímsson", "Bergþórsson", "Eyjólfsson", "Ingvarsson", "Kjartansson", "Magnússon",
    "Sveinbjörnsson", "Þorvaldsson", "Ásgeirsson", "Benediktsson", "Gíslason", "Hafsteinsson",
    "Jóhannesson", "Pálmason", "Rúnarsson", "Valdimarsson",
    "Aðalsteinsson", "Björgvinsson", "Eiríksson", "Friðriksson", "Guðjónsson", "Hilmarsson", "Sigfússon",
    "Tryggvason", "Þórðarson"};

// Denmark
constexpr const char *dkFirst[] = {
    "Søren", "Mads", "Jesper", "Kasper", "Niels", "Morten", "Frederik", "Jonas", "Casper", "Bo",
    "Henrik", "Lasse", "Rune", "Troels", "Mikael", "Esben",
    "Anders", "Christian", "Emil", "Magnus", "Rasmus", "Simon"};
constexpr const char *dkLast[] = {
    "Bjerregaard", "Dalsgaard", "Holmgaard", "Kjærsgaard", "Lindholm", "Mortensen", "Overgaard",
    "Riisager", "Skovbjerg", "Thygesen", "Østergaard", "Brødsgaard", "Damgaard", "Hvidberg",
    "Ravnsborg", "Sønderby", "Ulstrup", "Kragelund", "Mølgaard",
    "Aagaard", "Bundgaard", "Frandsen", "Hestbæk", "Juhl", "Kjeldsen", "Munkholm", "Nørregaard", "Rosendahl",
    "Vestergaard"};

// Slovenia
constexpr const char *siFirst[] = {
    "Matej", "Rok", "Jure", "Gregor", "Aleš", "Primož", "Blaž", "Miha", "Tadej", "Žiga", "Boštjan",
    "Nejc", "Andraž", "Klemen", "Urban",
    "Luka", "Jan", "David", "Tilen", "Domen", "Anže"};
constexpr const char *siLast[] = {
    "Brezovnik", "Cerkvenik", "Dolinar", "Ferlež", "Gorjup", "Hribernik", "Jamnik", "Kokalj",
    "Lesjak", "Novšak", "Pečovnik", "Rozman", "Skubic", "Vidmajer", "Zupanec", "Žagar", "Kranjc",
    "Bizjak", "Čeh", "Golob", "Jerman", "Kavčič", "Mlakar", "Pirc", "Sever", "Turk", "Zorko"};

// Sweden
constexpr const char *seFirst[] = {
    "Johan", "Fredrik", "Erik", "Mattias", "Oskar", "Viktor", "Henrik", "Pontus", "Jonas", "Anton",
    "Gustav", "Linus", "Niklas", "Rickard", "Joakim", "Sebastian",
    "Magnus", "Daniel", "Marcus", "Andreas", "Emil", "Isak"};
constexpr const char *seLast[] = {
    "Berglund", "Dahlqvist", "Ekström", "Hedlund", "Jernberg", "Kjellgren", "Lindqvist", "Malmsten",
    "Öberg", "Rydholm", "Sandqvist", "Tornberg", "Wahlgren", "Åkesson", "Björklund", "Hellström",
    "Sjöberg", "Norrgård",
    "Almqvist", "Bergkvist", "Edvardsson", "Forsmark", "Granlund", "Lindberg", "Nyström", "Sundqvist",
    "Vallin", "Åström"};

// Croatia
constexpr const char *hrFirst[] = {
    "Ivan", "Marko", "Tomislav", "Josip", "Ante", "Mario", "Zvonimir", "Hrvoje", "Goran", "Krešimir",
    "Nikša", "Stipe", "Dario", "Filip", "Damir",
    "Luka", "Domagoj", "Igor", "Vedran", "Zlatko", "Davor"};
constexpr const char *hrLast[] = {
    "Barišić", "Cvitković", "Dragičević", "Grgurević", "Horvatinčić", "Lovrić", "Matijašević",
    "Perković", "Sertić", "Tomljenović", "Vukušić", "Zubčić", "Bašić", "Galović", "Jurčić",
    "Marušić", "Pavletić", "Šimunović",
    "Antolić", "Crnković", "Debelić", "Filipović", "Jelavić", "Kovačević", "Mandić", "Pranjić", "Rukavina",
    "Vidošević"};

// Russia
constexpr const char *ruFirst[] = {
    "Aleksandr", "Sergei", "Dmitri", "Aleksei", "Mikhail", "Pavel", "Vladimir", "Yevgeni",
    "Konstantin", "Igor", "Denis", "Maksim", "Vitali", "Kirill", "Ilya",
    "Andrei", "Nikita", "Roman", "Oleg", "Anton", "Artyom"};
constexpr const char *ruLast[] = {
    "Vorontsov", "Gribanov", "Zhuravlyov", "Ignatyev", "Kamyshin", "Lebedinsky", "Morozkin", "Ozerov",
    "Pankratov", "Rybnikov", "Sazonov", "Timofeyev", "Ulyanin", "Fedoseyev", "Khrustalyov", "Shubin",
    "Glinkin", "Dorokhov", "Lapshin", "Mironenko",
    "Arkhipov", "Belousov", "Chistyakov", "Gorshenin", "Kovrigin", "Nesterov", "Polikarpov", "Smirnitsky",
    "Tarasenko", "Yermolin"};

// Hungary
constexpr const char *huFirst[] = {
    "Gábor", "Balázs", "Péter", "Zoltán", "Attila", "Tamás", "Gergő", "Ferenc", "István", "Dániel",
    "Norbert", "Csaba", "Bence", "Máté", "Levente",
    "Ádám", "Róbert", "Krisztián", "Viktor", "Márton", "Zsolt"};
constexpr const char *huLast[] = {
    "Bartos", "Csonka", "Deák", "Fehérvári", "Hajdu", "Juhász", "Kerekes", "Lengyel", "Nemes",
    "Oláh", "Pintér", "Rácz", "Somogyi", "Takács", "Vörös", "Balogh", "Kardos", "Szűcs",
    "Bognár", "Csizmadia", "Fazekas", "Gulyás", "Halász", "Jakab", "Mészáros", "Pásztor", "Szalai", "Vincze"};

// Czech Republic
constexpr const char *czFirst[] = {
    "Petr", "Tomáš", "Martin", "Jiří", "Lukáš", "Ondřej", "Michal", "Jakub", "Filip", "David", "Radek",
    "Vojtěch", "Zdeněk", "Aleš", "Vít"};
constexpr const char *czLast[] = {
    "Bártek", "Dvořáček", "Hruška", "Janoušek", "Kolář", "Liška", "Mareček", "Řezníček", "Skála",
    "Tichý", "Vávra", "Chalupa", "Doležal", "Kratochvíl", "Machala", "Pešek", "Šindelář",
    "Vondráček"};

// Switzerland
constexpr const char *chFirst[] = {
    "Reto", "Urs", "Beat", "Lukas", "Marc", "Simon", "Patrick", "Nicolas", "Cédric", "Raphael",
    "Manuel", "Andri", "Dominik", "Pascal", "Silvan"};
constexpr const char *chLast[] = {
    "Bachmann", "Gisler", "Hürlimann", "Imhof", "Kälin", "Nüesch", "Oberholzer", "Rüegg",
    "Schnyder", "Tanner", "Vögeli", "Wyss", "Zürcher", "Egli", "Frischknecht", "Gubler", "Hächler",
    "Kuster"};

// Greece
constexpr const char *grFirst[] = {
    "Dimitrios", "Konstantinos", "Nikolaos", "Panagiotis", "Christos", "Vasilios", "Athanasios",
    "Spyridon", "Michail", "Evangelos", "Stavros", "Theodoros", "Alexandros", "Charalampos"};
constexpr const char *grLast[] = {
    "Alexiou", "Bakalakos", "Dimopoulos", "Georgakis", "Kalogeropoulos", "Mavridis", "Oikonomakis",
    "Papadakis", "Stamatopoulos", "Triantafyllou", "Vlachos", "Zervas", "Karamanlidis", "Petrakis",
    "Sotiriou", "Drakopoulos", "Kyriazis", "Tzavaras"};

// Turkey
constexpr const char *trFirst[] = {
    "Mehmet", "Ahmet", "Mustafa", "Burak", "Serkan", "Murat", "Oğuz", "Kerem", "Tolga", "Cem", "Onur",
    "Volkan", "Yusuf", "Barış", "Sinan"};
constexpr const char *trLast[] = {
    "Akbulut", "Bozkurt", "Çelikkaya", "Erdem", "Güneri", "Karataş", "Kılınçarslan", "Öztürkmen",
    "Sarıgül", "Tekin", "Uysal", "Yalçınkaya", "Aydemir", "Başaran", "Coşkuner", "Doğanay", "Ekinci",
    "Şahinler"};

// Portugal
constexpr const char *ptFirst[] = {
    "João", "Pedro", "Tiago", "Nuno", "Ricardo", "Miguel", "Filipe", "Hugo", "André", "Vasco",
    "Gonçalo", "Paulo", "Duarte", "Rafael", "Sérgio"};
constexpr const char *ptLast[] = {
    "Albuquerque", "Barreiros", "Cordeiro", "Damasceno", "Esteves", "Falcão", "Gouveia", "Lacerda",
    "Macedo", "Nogueira", "Quintela", "Teixeira", "Valadares", "Amaral", "Brandão", "Cunha",
    "Pinheiro", "Mourão", "Seixas"};

// Serbia and Montenegro
constexpr const char *rsFirst[] = {
    "Nenad", "Dragan", "Milan", "Nikola", "Vladimir", "Stefan", "Zoran", "Dejan", "Miloš", "Bojan",
    "Uroš", "Darko", "Predrag", "Vuk", "Aleksandar",
    "Marko", "Ivan", "Petar", "Luka", "Dušan", "Slobodan"};
constexpr const char *rsLast[] = {
    "Babović", "Đurić", "Gajić", "Jakšić", "Kostadinović", "Lazarević", "Marinković", "Nedeljković",
    "Pavićević", "Radulović", "Simeunović", "Todorović", "Vasiljević", "Zec", "Čolović", "Grbić",
    "Knežević", "Ristović", "Vukotić",
    "Arsić", "Bogdanović", "Cvetković", "Dimitrijević", "Ilić", "Janković", "Obradović", "Popović",
    "Stanković", "Živković"};

// In the order of the country codes 1..18.
const Pool pools[] = {
    {1, esFirst, esLast},  {2, deFirst, deLast},  {3, frFirst, frLast},  {4, itFirst, itLast},
    {5, uaFirst, uaLast},  {6, isFirst, isLast},  {7, dkFirst, dkLast},  {8, siFirst, siLast},
    {9, seFirst, seLast},  {10, hrFirst, hrLast}, {11, ruFirst, ruLast}, {12, huFirst, huLast},
    {13, czFirst, czLast}, {14, chFirst, chLast}, {15, grFirst, grLast}, {16, trFirst, trLast},
    {17, ptFirst, ptLast}, {18, rsFirst, rsLast},
};

// A linear search over the eighteen pools. A code with no pool, 0 or 19 for instance, falls back
// to the first pool instead of failing.
const Pool &pool(int countryCode)
{
    for (const Pool &p : pools)
        if (p.country == countryCode)
            return p;
    return pools[0];
}

} // namespace

QString firstName(int countryCode, Dice &dice)
{
    // One draw folded onto the list: on a list of 26, a draw of 1000 gives entry 1000 % 26 = 12.
    return QString::fromUtf8(dice.pick(pool(countryCode).first));
}

// The second surname is keyed to the code passed in, not to which pool was found.
QString surnames(int countryCode, Dice &dice)
{
    const Pool &p = pool(countryCode);
    QString out = QString::fromUtf8(dice.pick(p.last));
    if (countryCode == vocab::SpainCode) {
        QString second = out;
        // Redraws until the second differs from the first. Each redraw spends one more dice draw,
        // so the number of picks a Spanish name takes varies and shifts every draw after it.
        while (second == out)
            second = QString::fromUtf8(dice.pick(p.last));
        // Joined with a plain space: Ferrer and Soler give Ferrer Soler.
        out += u' ' + second;
    }
    return out;
}

} // namespace names
