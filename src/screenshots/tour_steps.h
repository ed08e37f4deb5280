/*
 * Declares the functions that append each area's steps to one tour. The step lambdas of the term
 * and teacher areas keep the address of the context, so it must outlive the tour that runs them.
 */
#pragma once

#include "screenshot_tour.h"
#include "tour_context.h"

namespace vantora {

// Each area of the program adds the steps that show its screens.
void addShellSteps(ScreenshotTour &tour, TourContext &context);
void addSearchSteps(ScreenshotTour &tour, TourContext &context);
void addStudentSteps(ScreenshotTour &tour, TourContext &context);
void addPaymentSteps(ScreenshotTour &tour, TourContext &context);
void addDeskSteps(ScreenshotTour &tour, TourContext &context);
void addTermSteps(ScreenshotTour &tour, TourContext &context);
void addTeacherSteps(ScreenshotTour &tour, TourContext &context);
void addEventSteps(ScreenshotTour &tour, TourContext &context);
void addNextTermSteps(ScreenshotTour &tour, TourContext &context);
void addReportSteps(ScreenshotTour &tour, TourContext &context);

} // namespace vantora
