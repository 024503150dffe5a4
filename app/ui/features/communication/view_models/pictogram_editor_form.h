// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/domain/models/aac_symbol.h"
#include "app/domain/models/saved_pictogram.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

namespace parlima {

/**
 * @brief What the catalog and its editor may do with the profile's personal vocabulary and
 * favourites. The profile session fills it from the communication view model, which serialises the
 * writes and refreshes the board.
 */
struct PersonalVocabularyAccess
{
    /** Saves or updates a pictogram's settings; true when stored. The writer keeps its own error text. */
    std::function<QCoro::Task<bool>(AacSymbol symbol, QString category, QString label, QString partOfSpeech,
                                    std::optional<qint64> position)>
        savePictogram{};
    /** Whether the stored library lists the pictogram as a favourite; none without a library store. */
    std::function<QCoro::Task<bool>(QString symbolId)> readFavorite{};
    /** Adds or removes a favourite; none without a library store. */
    std::function<QCoro::Task<>(AacSymbol symbol, bool favorite)> setFavorite{};
};

/**
 * @brief The form of the pictogram editor for one catalog pictogram: its label, category (one of the
 * offered ones or a new one), part of speech and place among the personal pictograms, the checks
 * before saving, saving itself and the favourite star.
 *
 * Each opening starts a new edit; a favourite read or a save that finishes after the form was closed
 * or opened for another pictogram changes nothing. Verbs never throw.
 */
class PictogramEditorForm : public QObject, public std::enable_shared_from_this<PictogramEditorForm>
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The catalog view model owns the pictogram editor.")

    // The pictogram and the fields — NOTIFY formChanged.
    Q_PROPERTY(bool open READ isOpen NOTIFY formChanged FINAL)
    Q_PROPERTY(QString symbolId READ symbolId NOTIFY formChanged FINAL)
    /** The catalog's own caption of the pictogram. */
    Q_PROPERTY(QString symbolLabel READ symbolLabel NOTIFY formChanged FINAL)
    Q_PROPERTY(QString imageSource READ imageSource NOTIFY formChanged FINAL)
    Q_PROPERTY(QString emoji READ emoji NOTIFY formChanged FINAL)
    /** The pictogram is not yet in the personal vocabulary. */
    Q_PROPERTY(bool isNew READ isNew NOTIFY formChanged FINAL)
    Q_PROPERTY(QString label READ label NOTIFY formChanged FINAL)
    /** The categories offered, without the entry for a new one (which comes after them). */
    Q_PROPERTY(QStringList categories READ categories NOTIFY formChanged FINAL)
    /** An index of `categories`, or its length for a new category. */
    Q_PROPERTY(int categoryIndex READ categoryIndex NOTIFY formChanged FINAL)
    Q_PROPERTY(bool newCategoryChosen READ newCategoryChosen NOTIFY formChanged FINAL)
    Q_PROPERTY(QString newCategoryName READ newCategoryName NOTIFY formChanged FINAL)
    /** The parts of speech a personal pictogram may carry ("noun", "verb", …), in the editor's order. */
    Q_PROPERTY(QStringList partsOfSpeech READ partsOfSpeech CONSTANT FINAL)
    Q_PROPERTY(int partOfSpeechIndex READ partOfSpeechIndex NOTIFY formChanged FINAL)
    /** Places offered: 1 to this number, then "at the end" at index `placeCount`. */
    Q_PROPERTY(int placeCount READ placeCount NOTIFY formChanged FINAL)
    Q_PROPERTY(int placeIndex READ placeIndex NOTIFY formChanged FINAL)

    // The checks and saving — NOTIFY checkChanged.
    Q_PROPERTY(bool labelMissing READ labelMissing NOTIFY checkChanged FINAL)
    Q_PROPERTY(bool categoryMissing READ categoryMissing NOTIFY checkChanged FINAL)
    Q_PROPERTY(bool saving READ saving NOTIFY checkChanged FINAL)
    /** The last save was refused or failed; the form stays open with its fields. */
    Q_PROPERTY(bool saveFailed READ saveFailed NOTIFY checkChanged FINAL)

    // The favourite star — NOTIFY favoriteChanged.
    Q_PROPERTY(bool favoritesAvailable READ favoritesAvailable CONSTANT FINAL)
    /** Whether the favourite state has been read. */
    Q_PROPERTY(bool favoriteKnown READ favoriteKnown NOTIFY favoriteChanged FINAL)
    Q_PROPERTY(bool favorite READ favorite NOTIFY favoriteChanged FINAL)
    Q_PROPERTY(bool favoriteBusy READ favoriteBusy NOTIFY favoriteChanged FINAL)
    /** The favourite's state could not be read; the star offers a retry. */
    Q_PROPERTY(bool favoriteReadFailed READ favoriteReadFailed NOTIFY favoriteChanged FINAL)
    Q_PROPERTY(bool favoriteChangeFailed READ favoriteChangeFailed NOTIFY favoriteChanged FINAL)

public:
    /** @brief What went wrong with the favourite star last. */
    enum class FavoriteFailure {
        none,
        readFailed,   /**< its state could not be read */
        changeFailed, /**< it could not be changed */
    };

    [[nodiscard]] static std::shared_ptr<PictogramEditorForm> create(PersonalVocabularyAccess access);

    [[nodiscard]] bool isOpen() const { return m_open; }
    [[nodiscard]] QString symbolId() const;
    [[nodiscard]] QString symbolLabel() const;
    [[nodiscard]] QString imageSource() const;
    [[nodiscard]] QString emoji() const;
    [[nodiscard]] bool isNew() const { return !m_saved.has_value(); }
    [[nodiscard]] const QString &label() const { return m_label; }
    [[nodiscard]] const QStringList &categories() const { return m_categories; }
    [[nodiscard]] int categoryIndex() const { return m_categoryIndex; }
    [[nodiscard]] bool newCategoryChosen() const { return m_categoryIndex == m_categories.size(); }
    [[nodiscard]] const QString &newCategoryName() const { return m_newCategoryName; }
    [[nodiscard]] static QStringList partsOfSpeech();
    [[nodiscard]] int partOfSpeechIndex() const { return m_partOfSpeechIndex; }
    [[nodiscard]] int placeCount() const { return m_placeCount; }
    [[nodiscard]] int placeIndex() const { return m_placeIndex; }
    [[nodiscard]] bool labelMissing() const { return m_labelMissing; }
    [[nodiscard]] bool categoryMissing() const { return m_categoryMissing; }
    [[nodiscard]] bool saving() const { return m_saving; }
    [[nodiscard]] bool saveFailed() const { return m_saveFailed; }
    [[nodiscard]] bool favoritesAvailable() const;
    [[nodiscard]] bool favoriteKnown() const { return m_favorite.has_value(); }
    [[nodiscard]] bool favorite() const { return m_favorite.value_or(false); }
    [[nodiscard]] bool favoriteBusy() const { return m_favoriteBusy; }
    [[nodiscard]] FavoriteFailure favoriteFailure() const { return m_favoriteFailure; }
    [[nodiscard]] bool favoriteReadFailed() const { return m_favoriteFailure == FavoriteFailure::readFailed; }
    [[nodiscard]] bool favoriteChangeFailed() const
    {
        return m_favoriteFailure == FavoriteFailure::changeFailed;
    }

    /**
     * Opens the form for @p symbol with its saved settings, if any, offering @p boardCategories and the
     * places among @p personalCount personal pictograms. Reads the favourite when favourites exist.
     */
    void openFor(const AacSymbol &symbol, std::optional<SavedPictogram> saved,
                 const QStringList &boardCategories, int personalCount);
    /** The pictogram as the phrase uses it: with its saved label, category and part of speech, not the edits.
     */
    [[nodiscard]] std::optional<AacSymbol> symbolForPhrase() const;
    /** The category that saving would store: the chosen one, or the new name when a new one is chosen. */
    [[nodiscard]] QString chosenCategory() const;
    /** The place that saving would store (the number of personal pictograms for "at the end"). */
    [[nodiscard]] qint64 chosenPosition() const;

    Q_INVOKABLE void setLabel(const QString &text);
    Q_INVOKABLE void setCategoryIndex(int index);
    Q_INVOKABLE void setNewCategoryName(const QString &text);
    Q_INVOKABLE void setPartOfSpeechIndex(int index);
    Q_INVOKABLE void setPlaceIndex(int index);
    /**
     * Checks the fields and, when they are valid, starts saving; `saved` follows a stored save. Returns
     * the field to focus when a check failed ("label" or "newCategory"), otherwise an empty string.
     */
    Q_INVOKABLE QString save();
    /** Adds or removes the favourite, reading its state first when it is not known. */
    Q_INVOKABLE void toggleFavorite();
    /** Closes the form; refused (false) while a save runs. */
    Q_INVOKABLE bool close();

    /** The save coroutine behind save(): true when stored. */
    [[nodiscard]] QCoro::Task<bool> saveChecked();

Q_SIGNALS:
    void formChanged();
    void checkChanged();
    void favoriteChanged();
    /** The pictogram's settings were stored; the editor closes. */
    void saved(const QString &symbolId);

private:
    explicit PictogramEditorForm(PersonalVocabularyAccess access);

    [[nodiscard]] bool check();
    QCoro::Task<> readFavorite(std::uint64_t edit);
    QCoro::Task<> changeFavorite(std::uint64_t edit);
    [[nodiscard]] bool isCurrent(std::uint64_t edit) const { return m_open && edit == m_edit; }

    const PersonalVocabularyAccess m_access;

    bool m_open = false;
    std::uint64_t m_edit = 0;
    std::optional<AacSymbol> m_symbol;
    std::optional<SavedPictogram> m_saved;
    QString m_label;
    QStringList m_categories;
    int m_categoryIndex = 0;
    QString m_newCategoryName;
    int m_partOfSpeechIndex = 0;
    int m_placeCount = 0;
    int m_placeIndex = 0;

    bool m_labelMissing = false;
    bool m_categoryMissing = false;
    bool m_saving = false;
    bool m_saveFailed = false;

    std::optional<bool> m_favorite;
    bool m_favoriteBusy = false;
    FavoriteFailure m_favoriteFailure = FavoriteFailure::none;
};

} // namespace parlima
