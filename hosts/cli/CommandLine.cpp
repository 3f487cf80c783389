/*
 * Wraps the CLI11 parser so that programs declare their arguments through a few methods and get
 * one plain result back. The declaring methods bind the caller's variables and callbacks, so they
 * come before read, and whatever they refer to must still exist when read parses. read turns the
 * parser's exceptions into a Parsed value, and run prints that value and picks the exit status.
 * The free functions at the end read window sizes and locate folders.
 */
#include "cli/CommandLine.hpp"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <system_error>

#include <CLI/CLI.hpp>

namespace hh::cli {

namespace {

/// A whole number of 1 to kMaxWindowSide digits-only pixels, or 0.
int side(std::string_view digits) {
    // Five characters are enough for any side up to kMaxWindowSide; zero padding counts too, so
    // "001024" is refused.
    if (digits.empty() || digits.size() > 5) {
        return 0;
    }
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // from_chars stops at the first character that is not a digit and accepts a minus sign. The
    // end test therefore refuses "10a", and the range test refuses "-5" and "0".
    if (error != std::errc() || end != digits.data() + digits.size() || value < 1 || value > kMaxWindowSide) {
        return 0;
    }
    return value;
}

std::string joined(const std::vector<std::string>& words, const char* between) {
    std::string text;
    for (const std::string& word : words) {
        text += (text.empty() ? "" : between) + word;
    }
    return text;
}

/// Refuses an empty value: every option's value names something.
CLI::Validator nonEmpty() {
    // CLI11 reads an empty string from a validator as accepted and any other string as the error
    // text.
    return CLI::Validator([](const std::string& v) { return v.empty() ? "takes a value" : ""; }, "", "");
}

}  // namespace

// program_ is declared before app_ in the class, so it is already set when app_ is built from it.
CommandLine::CommandLine(std::string program, const std::string& version, const std::string& summary)
    : program_(std::move(program)), app_(std::make_unique<CLI::App>(summary, program_)) {
    app_->set_help_flag("-h,--help", "show this text");
    app_->set_version_flag("--version", program_ + " " + version, "print the program's version");
    app_->get_formatter()->column_width(24);
}

// Defined here because the header only forward-declares CLI::App, and unique_ptr needs the
// complete type to delete it.
CommandLine::~CommandLine() = default;

void CommandLine::flag(const std::string& names, bool& value, const std::string& help) {
    app_->add_flag(names, value, help);
}

void CommandLine::option(const std::string& names, std::string& value, const std::string& valueName,
                         const std::string& help) {
    app_->add_option(names, value, help)->type_name(valueName)->check(nonEmpty());
}

void CommandLine::option(const std::string& names, std::function<void(const std::string&)> taken,
                         const std::string& valueName, const std::string& help) {
    app_->add_option_function<std::string>(names, std::move(taken), help)
        ->type_name(valueName)
        ->check(nonEmpty());
}

void CommandLine::choice(const std::string& names, const std::vector<std::string>& choices,
                         std::function<void(const std::string&)> chosen, const std::string& help) {
    const std::string list = joined(choices, "|");
    const std::string words = joined(choices, " or ");
    // The validator keeps its own copies of the choices and the message, so the caller's list may
    // be a temporary.
    app_->add_option_function<std::string>(names, std::move(chosen), help)
        ->type_name(list)
        ->check(CLI::Validator(
            [choices, words](const std::string& v) {
                return std::find(choices.begin(), choices.end(), v) == choices.end() ? "takes " + words : "";
            },
            "", ""));
}

void CommandLine::windowSize(const std::string& names, Size& size, const std::string& help) {
    app_->add_option_function<std::string>(
            names, [&size](const std::string& v) { size = *parseWindowSize(v); }, help)
        ->type_name("WxH")
        ->check(CLI::Validator(
            [](const std::string& v) { return parseWindowSize(v) ? "" : "takes WxH, for example 1024x768"; },
            "", ""));
}

void CommandLine::positional(const std::string& name, std::string& value, const std::string& help,
                             bool required) {
    CLI::Option* option = app_->add_option(name, value, help)->type_name("");
    if (required) {
        option->required();
    }
}

void CommandLine::footer(const std::string& text) {
    app_->footer(text);
}

Parsed CommandLine::read(std::vector<std::string> args) {
    std::reverse(args.begin(), args.end());  // the parser takes the last argument first
    // CLI11 reports help and version by throwing, and both types derive from ParseError, so they
    // have to be caught before it. An error can arrive after some bound variables have been
    // written, so their values should not be used then.
    try {
        app_->parse(args);
    } catch (const CLI::CallForHelp&) {
        return {Parsed::What::Help, help()};
    } catch (const CLI::CallForVersion& version) {
        return {Parsed::What::Version, version.what()};
    } catch (const CLI::ParseError& error) {
        return {Parsed::What::Error, error.what()};
    }
    return {};
}

std::optional<int> CommandLine::run(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    // Skips the program's name; with argc 0 the minimum keeps the start from passing the end, and
    // the list is empty.
    const Parsed parsed = read(std::vector<std::string>(argv + std::min(argc, 1), argv + argc));
    switch (parsed.what) {
        case Parsed::What::Run:
            return std::nullopt;
        case Parsed::What::Help:
            out << parsed.text;
            return 0;
        case Parsed::What::Version:
            out << parsed.text << "\n";
            return 0;
        case Parsed::What::Error:
            break;
    }
    return refuse(program_, parsed.text, err);
}

int CommandLine::refuse(const std::string& program, const std::string& error, std::ostream& err) {
    err << program << ": " << error << "\n"
        << "Run " << program << " --help for the options.\n";
    return kBadCommandLine;
}

std::string CommandLine::help() const {
    return app_->help();
}

std::optional<Size> parseWindowSize(std::string_view text) {
    const auto x = text.find('x');
    if (x == std::string_view::npos) {
        return std::nullopt;
    }
    const int w = side(text.substr(0, x));
    // An "x" at the very end leaves an empty height, which side turns into 0. In "800x600x2" the
    // height part is "600x2", refused as well.
    const int h = side(text.substr(x + 1));
    if (w == 0 || h == 0) {
        return std::nullopt;
    }
    return Size{static_cast<float>(w), static_cast<float>(h)};
}

std::string besideProgram(const std::string& relative) {
    std::error_code error;
    // On Linux this link names the running executable, whatever the current folder. The error_code
    // form reports failure without throwing.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || program.empty()) {
        return "";
    }
    // The ".." parts are folded as text only, so the result may name something that does not
    // exist. An absolute `relative` would replace the program's folder altogether.
    return (program.parent_path() / relative).lexically_normal().string();
}

std::string defaultAssetsDir(const std::string& installed, const std::string& built) {
    std::error_code ignored;
    // The order is the preference. An empty name, which besideProgram gives on failure, is
    // skipped, and a folder that cannot be examined counts as absent.
    for (const std::string& folder : {installed, built}) {
        if (!folder.empty() && std::filesystem::is_directory(folder, ignored)) {
            return folder;
        }
    }
    return "assets";
}

}  // namespace hh::cli
