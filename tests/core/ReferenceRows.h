#pragma once
// The three reference tables as they must read, row for row, and the value that Copy takes from
// each row: what the program's string resources must hold on every build.

#include <string>
#include <string_view>
#include <vector>

namespace mx::test {

struct Row {
    std::string_view text;
    std::string_view value;
};

// The micro sign is the byte 0xB5. Two values are mended misprints of the table's edition:
// "atomic mass unit" 1.6605655E-27 (the text had a digit too many) and "mass of neutron"
// 1.6749543E-27 (two digits had changed places); every other byte is the edition's.
inline const std::vector<Row> kPhysical = {
    {"acceleration of free fall\t\tg\t9.80665\t\tm/s", "9.80665"},
    {"atomic mass unit\t\t\tu\t1.6605655E-27\tkg", "1.6605655E-27"},
    {"Avogadro's constant\t\tL\t6.0221367E+23\t1/mol", "6.0221367E+23"},
    {"Boltzmann's constant\t\tk\t1.380662E-23\tJ/K", "1.380662E-23"},
    {"dielectic constant for vacuum\t\tE\t8.854187818E-12\tF/m", "8.854187818E-12"},
    {"charge of electron\t\t\te\t1.6021892E-19\tC", "1.6021892E-19"},
    {"Faraday's constant\t\t\tF\t9.648456E+4\tC/mol", "9.648456E+4"},
    {"gas constant\t\t\tR\t8.314\t\tJ/molK", "8.314"},
    {"gravitational constant\t\tG\t6.672E-11\tN*m^2/kg^2", "6.672E-11"},
    {"molar gas volume\t\t\tV\t22.41383E-3\tm^3/mol", "22.41383E-3"},
    {"mass of electron\t\t\tMe\t9.109534E-31\tkg", "9.109534E-31"},
    {"mass of neutron\t\t\tMn\t1.6749543E-27\tkg", "1.6749543E-27"},
    {"mass of proton\t\t\tMp\t1.672648E-27\tkg", "1.672648E-27"},
    {"permeability of vacuum\t\t\xb5\t12.566370614E-7\tH/m", "12.566370614E-7"},
    {"Planck's constant\t\t\th\t6.626176E-34\tJ*s", "6.626176E-34"},
    {"Rydberg's constant\t\t\tR\t1.097373177E+7\t1/m", "1.097373177E+7"},
    {"speed of light\t\t\tc\t299792458\tm/s", "299792458"},
    {"Stefan-Boltzmann's constant\t\to-\t5.67032E-8\tW/(m^2*K^4)", "5.67032E-8"},
};

inline const std::vector<Row> kAstronomical = {
    {"earth's average orbiting speed\tv\t29.77\t\tkm/s", "29.77"},
    {"earth's average density\t \t\t5517\t\tkg/m^3", "5517"},
    {"earth's average radius\t\tr\t6371\t\tkm", "6371"},
    {"earth's equator radius\t\ta\t6378.16\t\tkm", "6378.16"},
    {"earth's pole radius\t\t\tc\t6356.18\t\tkm", "6356.18"},
    {"earth's mass\t\t\tMe\t5.976E+24\tkg", "5.976E+24"},
    {"earth's volume\t\t\tV\t1.083E+21\tm^3", "1.083E+21"},
    {"earth's area\t\t\tS\t5.1E+14\t\tm^2", "5.1E+14"},
    {"earth-moon distance\t\t \t3.844E+5\t\tkm", "3.844E+5"},
    {"sun-earth distance\t\t \t\t1.496E+8\t\tkm", "1.496E+8"},
    {"moon's mass\t\t\tMm\t7,35E+22\t\tkg", "7,35E+22"},
    {"sun's mass\t\t\tMs\t1,989E+30\tkg", "1,989E+30"},
};

inline const std::vector<Row> kPrefixes = {
    {"ato\t\ta\t1E-18", "1E-18"},
    {"femto\t\tf\t1E-15", "1E-15"},
    {"piko\t\tp\t1E-12", "1E-12"},
    {"nano\t\tn\t1E-9", "1E-9"},
    {"mikro\t\t\xb5\t0.000001", "0.000001"},
    {"mili\t\tm\t0.001", "0.001"},
    {"centi\t\tc\t0.01", "0.01"},
    {"deci\t\td\t0.1", "0.1"},
    {"deka\t\tda\t10", "10"},
    {"hekto\t\th\t100", "100"},
    {"kilo\t\tk\t1000", "1000"},
    {"mega\t\tM\t1000000", "1000000"},
    {"giga\t\tG\t1E+9", "1E+9"},
    {"tera\t\tT\t1E+12", "1E+12"},
    {"peta\t\tP\t1E+15", "1E+15"},
    {"eksa\t\tE\t1E+18", "1E+18"},
};

inline std::string Joined(const std::vector<Row>& rows) {
    std::string text;
    for (const Row& row : rows) {
        text.append(row.text).push_back('\n');
    }
    return text;
}

inline constexpr std::size_t kPhysicalBytes = 743, kAstronomicalBytes = 419, kPrefixesBytes = 222;

} // namespace mx::test
