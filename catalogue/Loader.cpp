#include "catalogue/Loader.h"

#include "catalogue/CatalogueEncoding.h"

#include "catalogue/InputFile.h"
#include "catalogue/SingleByteText.h"
#include "catalogue/TokenReader.h"

#include <algorithm>
#include <cstdint>
#include <new>

namespace mx {
namespace {

// Counts are checked against what the program's 32-bit platform could ever allocate: records
// of 16 bytes (two pointers or integers, two more) in a 2 GB address space. A larger count, or
// a negative one, cannot be met and is the memory failure. Any other count is taken as it
// stands, and a file that holds fewer groups than it announces fails where its content ends.
constexpr std::uint64_t kMaxRecords = (std::uint64_t{1} << 31) / 16;

// The fewest bytes that a category or a unit can take in the file, separators included:
// "@ 08" is a category (the integers 0 and 8 need no blank between them), and "a b 1-1" a unit
// (a sign begins the second number; the next unit's name may follow it directly). Room is
// reserved for no more records than the rest of the content could hold, and for no more than
// kMaxReserved at once (beyond that the arrays grow as records are read), so a huge count
// costs memory only in proportion to what the file really holds.
constexpr std::uint64_t kMinCategoryBytes = 4;
constexpr std::uint64_t kMinUnitBytes = 7;
constexpr std::uint64_t kMaxReserved = 1 << 16;

const char* Describe(FieldStatus status) {
    switch (status) {
    case FieldStatus::Ok:
        break;
    case FieldStatus::End:
        return "the content ends";
    case FieldStatus::NotANumber:
        return "not a number";
    case FieldStatus::OutOfRange:
        return "integer beyond 32 bits";
    case FieldStatus::BadExponent:
        return "exponent without digits";
    case FieldStatus::TooLong:
        return "token longer than 91 bytes";
    }
    return "";
}

class CatalogueParser {
public:
    explicit CatalogueParser(TokenReader& in) : in_(in) {}

    LoadResult Run() {
        LoadResult result;
        if (!ReadHeader(result.catalogue) || !ReadCategories(result.catalogue)) {
            result.catalogue = {};
            result.failure = std::move(failure_);
        }
        return result;
    }

private:
    // Where the reader stands, for the failure's detail; built only when something fails.
    std::string Where(const char* field) const {
        std::string where = "line " + std::to_string(in_.Line()) + ": ";
        if (category_ < 0) {
            where += "header";
        } else {
            where += "category " + std::to_string(category_);
            if (unit_ >= 0) {
                where += ", unit " + std::to_string(unit_);
            }
        }
        return where + ": " + field;
    }

    bool Fail(LoadError error, const char* field, const std::string& why) {
        failure_ = LoadFailure{error, Where(field) + ": " + why};
        return false;
    }

    bool Check(FieldStatus status, const char* field) {
        return status == FieldStatus::Ok || Fail(LoadError::BadFile, field, Describe(status));
    }

    bool CheckCount(std::int32_t count, const char* field) {
        if (count < 0) {
            return Fail(LoadError::OutOfMemory, field, "negative count " + std::to_string(count));
        }
        if (static_cast<std::uint64_t>(count) > kMaxRecords) {
            return Fail(LoadError::OutOfMemory, field,
                        "count " + std::to_string(count) + " beyond what memory can hold");
        }
        return true;
    }

    // Room for count records, within what the rest of the content could hold.
    std::size_t Reservation(std::int32_t count, std::uint64_t minBytesEach) const {
        const std::uint64_t possible = in_.Remaining() / minBytesEach;
        return static_cast<std::size_t>(
            std::min({static_cast<std::uint64_t>(count), possible, kMaxReserved}));
    }

    bool ReadHeader(Catalogue& catalogue) {
        std::int32_t count = 0;
        if (!Check(in_.ReadInteger(count), "category count") ||
            !Check(in_.ReadInteger(catalogue.defaultCategory), "default category") ||
            !CheckCount(count, "category count")) {
            return false;
        }
        catalogue.categories.reserve(Reservation(count, kMinCategoryBytes));
        categoryCount_ = count;
        return true;
    }

    bool ReadCategories(Catalogue& catalogue) {
        for (category_ = 0; category_ < categoryCount_; ++category_) {
            unit_ = -1;
            Category category;
            if (!ReadToken(first_, "token")) {
                return false;
            }
            if (View(first_).front() != '@') {
                return Fail(LoadError::BadFile, "token", "does not begin with \"@\"");
            }
            if (!Check(in_.ReadInteger(category.unitCount), "unit count") ||
                !Check(in_.ReadInteger(category.defaultUnit), "default unit") ||
                !CheckCount(category.unitCount, "unit count")) {
                return false;
            }
            category.name.assign(View(first_).substr(1));
            category.units.reserve(Reservation(category.unitCount, kMinUnitBytes));
            for (unit_ = 0; unit_ < category.unitCount; ++unit_) {
                if (!ReadUnit(category)) {
                    return false;
                }
            }
            catalogue.categories.push_back(std::move(category));
        }
        return true;
    }

    bool ReadUnit(Category& category) {
        Unit unit;
        if (!ReadToken(first_, "name") || !ReadToken(second_, "symbol") ||
            !Check(in_.ReadNumber(unit.factor), "factor") ||
            !Check(in_.ReadNumber(unit.offset), "offset")) {
            return false;
        }
        const std::string_view name = View(first_);
        const std::string_view symbol = View(second_);
        unit.display.reserve(name.size() + symbol.size() + 3);
        unit.display.assign(name);
        if (name.find('_') != std::string_view::npos) {
            std::replace(unit.display.begin(), unit.display.end(), '_', ' ');
        }
        unit.display.append(" (").append(symbol).push_back(')');
        unit.symbol.assign(symbol);
        category.units.push_back(std::move(unit));
        return true;
    }

    // A token that is used after the fields that follow it: pinned in the reader, which keeps
    // no bytes behind the field it reads unless asked, or (read as UTF-8) its single-byte text.
    struct Token {
        std::size_t pin = 0;
        std::string converted;
    };

    std::string_view View(const Token& token) const {
        return in_.IsUtf8() ? std::string_view(token.converted) : in_.Pinned(token.pin);
    }

    // A file saved as UTF-8 holds its texts in up to four bytes a character; the limit is the
    // program's, on the single-byte text that the catalogue keeps.
    bool ReadToken(Token& into, const char* field) {
        std::string_view word;
        if (!in_.IsUtf8()) {
            if (!Check(in_.ReadWord(kMaxTokenBytes, word), field)) {
                return false;
            }
            in_.Pin(into.pin, word);
            return true;
        }
        if (!Check(in_.ReadWord(4 * kMaxTokenBytes, word), field)) {
            return false;
        }
        into.converted = Utf8ToWindows1252(word);
        return into.converted.size() <= kMaxTokenBytes || Check(FieldStatus::TooLong, field);
    }

    TokenReader& in_;
    Token first_{0, {}};  // the category token, or a unit's name
    Token second_{1, {}}; // a unit's symbol
    std::int32_t categoryCount_ = 0;
    std::int32_t category_ = -1; // the category being read; -1 while the header is read
    std::int32_t unit_ = -1;     // the unit being read; -1 outside a category's units
    LoadFailure failure_{LoadError::BadFile, {}};
};

// Text mode, the same on every platform: CR LF needs no translation, since CR and LF are both
// separators, and the reader ends the content at the byte 0x1A.
LoadResult Parse(TokenReader& in) {
    try {
        LoadResult result = CatalogueParser(in).Run();
        // A file without the byte-order mark whose texts are UTF-8 is read as UTF-8 all the same.
        if (result.ok() && !in.IsUtf8()) {
            TakeUtf8Texts(result.catalogue);
        }
        return result;
    } catch (const std::bad_alloc&) {
        LoadResult result;
        result.failure = LoadFailure{LoadError::OutOfMemory, "an allocation failed"};
        return result;
    }
}

} // namespace

std::string_view LoadErrorMessage(LoadError error) {
    switch (error) {
    case LoadError::CantOpen:
        return "Can't open ConvData.Dat!";
    case LoadError::BadFile:
        return "Error in file!";
    case LoadError::OutOfMemory:
        return "Not enough memory!";
    }
    return "Error in file!";
}

std::string_view LoadErrorCaption(LoadError error) {
    switch (error) {
    case LoadError::CantOpen:
        return "File open error";
    case LoadError::BadFile:
        return "File read error";
    case LoadError::OutOfMemory:
        return "Memory alocation error";
    }
    return "File read error";
}

LoadResult LoadCatalogueText(std::string_view content) {
    TokenReader in(content);
    return Parse(in);
}

LoadResult LoadCatalogueChunks(ChunkSource& source, std::uint64_t sizeHint) {
    // Read as far as the last unit and no further: a long tail costs neither time nor memory.
    TokenReader in(source, sizeHint);
    LoadResult result = Parse(in);
    if (source.Failed() && !result.ok() && result.failure->error == LoadError::BadFile) {
        result.failure->detail += " (the file could not be read on)";
    }
    return result;
}

LoadResult LoadCatalogueFile(const std::string& fileName) {
    InputFile file(fileName);
    if (!file.IsOpen()) {
        LoadResult result;
        result.failure = LoadFailure{LoadError::CantOpen, "cannot open " + fileName};
        return result;
    }
    return LoadCatalogueChunks(file, file.Size());
}

} // namespace mx
