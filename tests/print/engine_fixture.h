#pragma once
// An engine started on the preview window's canvas, with page images going under a temporary
// folder of the test's own (TEMP), and the drawing recorded. The preview is unloaded after
// each test.
#include "print/canvas_surface.h"
#include "print/cls_multi_pg_preview.h"
#include "print/drawing_record.h"
#include "print/frm_multi_pg_preview.h"
#include "print/print_state.h"
#include "platform/events.h"
#include "mainwindow/other_forms.h"

#include <QDirIterator>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp_.isValid());
        qputenv("TEMP", temp_.path().toLocal8Bit());
        gAdjustFirstY = false;
        gFirstYAdjusted = false;
        DrawingRecord::Start();
        engine = std::make_unique<clsMultiPgPreview>();
    }
    void TearDown() override
    {
        UnloadPreviewForm();
        DoEvents();
        engine.reset();
        DrawingRecord::Stop();
        qunsetenv("TEMP");
    }

    // Every page image under TEMP, as paths relative to it.
    QStringList PageImages() const
    {
        QStringList found;
        QDirIterator it(temp_.path(), {QStringLiteral("PPview*.bmp")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            found << QDir(temp_.path()).relativeFilePath(it.next());
        found.sort();
        return found;
    }
    // Items drawn on the preview canvas since the test began.
    static std::vector<DrawnItem> Drawn() { return DrawingRecord::Items(QStringLiteral("Picture1")); }
    static DrawnItem LastDrawn()
    {
        const std::vector<DrawnItem> items = Drawn();
        return items.empty() ? DrawnItem{} : items.back();
    }

    QTemporaryDir temp_;
    std::unique_ptr<clsMultiPgPreview> engine;
};
