/*
 * Signs a program with a certificate and private key using external tools. KeyMatchesCertificate
 * has openssl print the public key from both the certificate and the key, and compares the two.
 * SignProgram has osslsigncode write a SHA-256 signed copy next to the program, then renames that
 * copy over the original.
 */
#include "packer/code_signing.h"

#include <system_error>
#include <vector>

#include "packer/external_tool.h"

namespace qvpack {

namespace fs = std::filesystem;

namespace {

// The public key in PEM form as openssl writes it from `command`.
bool PublicKey(const std::vector<std::string>& command, const std::string& what, std::string& key, std::string& error)
{
    ToolRun run;
    // Fails when the tool cannot run, exits non-zero, or prints no public key block. The error
    // then carries the tool's failure description.
    if (!RunTool(command, run) || run.exitCode != 0 || run.output.find("BEGIN PUBLIC KEY") == std::string::npos) {
        error = "cannot read the " + what + ": " + DescribeFailure(command, run);
        return false;
    }
    // Drops any text openssl prints before the PEM block.
    key = run.output.substr(run.output.find("-----BEGIN PUBLIC KEY"));
    return true;
}

}  // namespace

bool KeyMatchesCertificate(const SigningKey& signing, std::string& error)
{
    std::string fromCertificate, fromKey;
    // "-passin pass:" refuses an encrypted key instead of asking for its
    // pass phrase on a terminal.
    if (!PublicKey({"openssl", "x509", "-in", signing.certificate, "-noout", "-pubkey"},
                   "certificate " + signing.certificate, fromCertificate, error) ||
        !PublicKey({"openssl", "pkey", "-in", signing.key, "-pubout", "-passin", "pass:"},
                   "private key " + signing.key + " (an unencrypted key is needed)", fromKey, error))
        return false;
    // The keys are compared as text, so only identical PEM output counts as a match.
    if (fromCertificate != fromKey) {
        error = "the private key " + signing.key + " does not belong to the certificate " + signing.certificate;
        return false;
    }
    return true;
}

bool SignProgram(const fs::path& program, const SigningKey& signing, std::string& error)
{
    const fs::path signedCopy = program.string() + ".signed";
    std::vector<std::string> command = {"osslsigncode", "sign", "-certs", signing.certificate, "-key", signing.key,
                                        "-h",           "sha256"};
    // The timestamp server is optional; without one, no -ts argument is passed.
    if (!signing.timestamp.empty()) {
        command.push_back("-ts");
        command.push_back(signing.timestamp);
    }
    command.insert(command.end(), {"-in", program.string(), "-out", signedCopy.string()});
    ToolRun run;
    std::error_code code;
    if (!RunTool(command, run) || run.exitCode != 0) {
        // A failed run removes any partial signed copy, and a removal error is ignored through the
        // error code.
        fs::remove(signedCopy, code);
        error = "cannot sign " + program.filename().string() + ": " + DescribeFailure(command, run);
        return false;
    }
    // The original is replaced only after signing succeeded; a rename failure is reported with the
    // system's message.
    fs::rename(signedCopy, program, code);
    if (code) {
        error = "cannot replace " + program.string() + " by its signed copy: " + code.message();
        return false;
    }
    return true;
}

}  // namespace qvpack
