// Built as C++17: qpdf's headers do not compile under clang's C++20 with
// this standard library, and clang-tidy reads them through clang.
#include "PdfInfoWriter.h"

#include <QIODevice>
// qpdf's own smart pointer gives way to std::shared_ptr.
#define POINTERHOLDER_TRANSITION 4
#include <memory>
#include <qpdf/Pipeline.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>
#include <stdexcept>
#include <vector>

namespace adrelo {

namespace {

// Where qpdf's output goes: the device, which keeps why a write failed.
class DeviceSink : public Pipeline {
public:
    explicit DeviceSink(QIODevice& out) : Pipeline("adrelo-pdf-out", nullptr), m_out(out) {}
    void write(unsigned char const* data, size_t len) override {
        if (m_out.write(reinterpret_cast<const char*>(data), qint64(len)) != qint64(len))
            throw std::runtime_error("The PDF could not be written.");
    }
    void finish() override {}

private:
    QIODevice& m_out;
};

} // namespace

void PdfInfoWriter::write(const QByteArray& pdf, const PdfDocumentInfo& info, QIODevice& out) {
    write(QList<QByteArray>{pdf}, info, out);
}

void PdfInfoWriter::write(const QList<QByteArray>& parts, const PdfDocumentInfo& info,
                          QIODevice& out) {
    if (parts.isEmpty()) throw std::runtime_error("No PDF to write.");
    QPDF doc;
    doc.setSuppressWarnings(true);
    doc.processMemoryFile("made.pdf", parts.first().constData(), size_t(parts.first().size()));
    // The later parts' pages are copied in (with their fonts) when written, so
    // their documents stay open until then.
    std::vector<std::unique_ptr<QPDF>> later;
    QPDFPageDocumentHelper pages(doc);
    for (qsizetype i = 1; i < parts.size(); ++i) {
        auto& part = later.emplace_back(std::make_unique<QPDF>());
        part->setSuppressWarnings(true);
        part->processMemoryFile("part.pdf", parts[i].constData(), size_t(parts[i].size()));
        for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(*part).getAllPages())
            pages.addPage(page, false);
    }
    QPDFObjectHandle trailer = doc.getTrailer();
    QPDFObjectHandle dict = trailer.getKey("/Info");
    if (!dict.isDictionary()) {
        dict = doc.makeIndirectObject(QPDFObjectHandle::newDictionary());
        trailer.replaceKey("/Info", dict);
    }
    const auto set = [&dict](const char* key, const QString& value) {
        if (value.isEmpty())
            dict.removeKey(key);
        else
            dict.replaceKey(key, QPDFObjectHandle::newUnicodeString(value.toStdString()));
    };
    set("/Title", info.Title);
    set("/Subject", info.Subject);
    set("/Author", info.Author);
    set("/Creator", info.Creator);
    set("/Producer", info.Producer);
    QPDFWriter writer(doc);
    // The pages' streams are copied as Qt made them, not unpacked and packed again.
    writer.setDecodeLevel(qpdf_dl_none);
    writer.setCompressStreams(false);
    DeviceSink sink(out);
    writer.setOutputPipeline(&sink);
    writer.write();
}

} // namespace adrelo
