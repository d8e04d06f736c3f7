// Built as C++17: qpdf's headers do not compile under clang's C++20 with
// this standard library, and clang-tidy reads them through clang.
#include "PdfInfoWriter.h"

#include <QIODevice>
// qpdf's own smart pointer gives way to std::shared_ptr.
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/Pipeline.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFWriter.hh>
#include <stdexcept>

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
    QPDF doc;
    doc.setSuppressWarnings(true);
    doc.processMemoryFile("made.pdf", pdf.constData(), size_t(pdf.size()));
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
